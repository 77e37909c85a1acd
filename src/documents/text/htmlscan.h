// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML read as its tokenizer reads it, from the start of a text up to a place in it: whether
// that place is in text, in a tag (its name, an attribute's name, a quoted value), in a
// comment, a declaration or the raw text of script, style, textarea or title, and which
// elements are left open there. Void elements (br, img, ...) and self-closing tags (<x/>)
// leave nothing open; an end tag closes its element and what was left open inside it; an
// element whose end tag may be left out (li, p, dt, dd, option, tr, td, th, thead, tbody,
// tfoot) is closed by the start of a sibling of its kind.
//
// HtmlScanIndex keeps the scanner's state at places a few thousand characters apart, so that
// a question about a place costs the characters since the nearest place before it, and an
// edit costs only the places after it.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quillet {

// An element left open, with the elements it stands in (parent) out to the outermost.
struct OpenElement {
    QString name;            // lower case
    qint64 start = 0;        // where its start tag's '<' stands
    qint64 tagEnd = 0;       // just after its start tag's '>'
    int depth = 1;           // 1 for the outermost
    quint32 flags = 0;       // what is known of it by its name
    int nameIndex = -1;      // its place among the names the scanner knows; -1 for another
    std::shared_ptr<const OpenElement> parent;

    OpenElement() = default;
    OpenElement(const OpenElement &) = delete;
    OpenElement &operator=(const OpenElement &) = delete;
    // Lets go of a long line of elements one at a time, not one inside the other.
    ~OpenElement();
};
using OpenElements = std::shared_ptr<const OpenElement>;

enum class HtmlPlace : unsigned char {
    Text,
    TagOpen,            // after '<'
    EndTagOpen,         // after "</"
    TagName,            // in a start tag's name
    EndTagName,         // in an end tag's name
    BeforeAttribute,    // in a tag, between attributes
    AttributeName,
    AfterAttributeName,
    BeforeValue,        // after '='
    DoubleQuoted,
    SingleQuoted,
    Unquoted,
    AfterQuoted,
    SelfClosing,        // after a tag's '/'
    MarkupOpen,         // after "<!"
    MarkupDash,         // after "<!-"
    Comment,
    Declaration,        // <!DOCTYPE ...>, <?...>, and other declarations, up to '>'
    RawText,            // in script, style, textarea or title
};

// A tag read whole.
struct HtmlTag {
    QString name;          // lower case
    qint64 start = -1;     // its '<'
    qint64 end = -1;       // just after its '>'
    bool endTag = false;
    // For a start tag, the element it opened (none for a void or self-closing one); for an end
    // tag, the element it closed by name (none when nothing of its name was open).
    OpenElements element;
};

struct HtmlScanState {
    HtmlPlace place = HtmlPlace::Text;
    bool endTag = false;      // the tag being read is an end tag
    bool selfClosing = false;
    qint64 tagStart = -1;     // the '<' of the tag being read
    QString tagName;          // lower case, once read whole
    QString name;             // the tag's name as far as read, lower case
    int nameIndex = -1;       // tagName's place among the names the scanner knows
    qint64 attributeStart = -1; // where the attribute name being read starts
    int dashes = 0;           // in a comment: '-' just read (at most 2)
    bool commentFresh = false;
    int rawMatched = 0;       // in raw text: characters of "</name" read
    qint64 rawTagStart = -1;
    OpenElements open;        // the innermost element left open
    HtmlTag last;             // the last tag read whole

    bool inTag() const;
};

class HtmlScanner {
public:
    HtmlScanState state;
    // Told of every tag read whole, with the state after it.
    std::function<void(const HtmlTag &)> onTag;

    // Reads text, whose first character stands at position in the whole text.
    void feed(QStringView text, qint64 position);

    static bool isVoid(QStringView name);
    static bool isRawText(QStringView name);
    // The deepest an end tag looks for the element it closes.
    static constexpr int endTagReach = 512;

private:
    void endName();
    void finishTag(qint64 end);
};

// Gives the text from a place on, a piece at a time: calls take(piece, position of its first
// character) until take returns false or the text ends. A line end is given as '\n'; a
// position may stand for no character (then it is skipped), as long as positions only grow.
using HtmlTextReader = std::function<void(qint64 from, const std::function<bool(QStringView, qint64)> &take)>;

class HtmlScanIndex {
public:
    explicit HtmlScanIndex(HtmlTextReader reader);

    // The text from position on has changed.
    void changed(qint64 position);
    // The scanner's state at position (after the characters before it).
    HtmlScanState stateAt(qint64 position);
    // Reads at most budget characters toward position; true when the state at position is
    // known, so that stateAt(position) reads nothing more.
    bool reach(qint64 position, qint64 budget);
    // The characters stateAt(position) would read now.
    qint64 unread(qint64 position) const { return position - startFor(position); }
    // The name of the innermost element left open at position; empty when none is.
    QString openAt(qint64 position);

    // The tag the position is on: inside it, at its '<', or just after its '>' (where no tag
    // starts). Reads at most reach characters past position for the tag's end.
    std::optional<HtmlTag> tagAt(qint64 position, qint64 reach = 65536);

    // The search for a tag's partner: the start tag an end tag closed, or the end tag that
    // closes the element a start tag opened. Run in steps of a bounded number of characters.
    class PartnerSearch {
    public:
        enum Result { Found, None, Searching };
        Result step(qint64 characters);
        Result result() const { return result_; }
        HtmlTag partner() const { return partner_; }
        HtmlTag tag() const { return tag_; }

    private:
        friend class HtmlScanIndex;
        HtmlTextReader reader_;
        HtmlScanner scanner_;
        HtmlTag tag_;
        HtmlTag partner_;
        qint64 next_ = 0;
        Result result_ = None;
    };
    // The search for the partner of tag (from tagAt).
    PartnerSearch partnerSearch(const HtmlTag &tag) const;

    // Characters between the places kept.
    static constexpr qint64 spacing = 16384;
    // How far the index has read (for tests and benchmarks).
    qint64 frontier() const { return live_ ? livePosition_ : 0; }

private:
    struct Kept {
        qint64 position;
        HtmlScanState state;
    };
    // Reads from the nearest kept place (or the live one) up to position.
    void scanTo(qint64 position);
    // Where reading toward position starts: the live place or the nearest kept one.
    qint64 startFor(qint64 position) const;

    HtmlTextReader reader_;
    std::vector<Kept> kept_;
    bool live_ = false;
    qint64 livePosition_ = 0;
    HtmlScanner scanner_;
};

} // namespace quillet

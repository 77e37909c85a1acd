// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML scanner and its index of kept states.
#include "htmlscan.h"

#include <iterator>
#include <vector>

#include <algorithm>

namespace quillet {

namespace {

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\n' || u == u'\t' || u == u'\r' || u == u'\f';
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

QChar lower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? QChar(char16_t(u + 32)) : c;
}

// What the scanner knows of an element by its name.
enum NameFlag : quint32 {
    Void = 1 << 0,
    Raw = 1 << 1,
    Phrasing = 1 << 2, // running text, which a closing start tag looks past
    ClosesP = 1 << 3,  // its start closes an open p
    IsLi = 1 << 4,
    IsDtDd = 1 << 5,
    IsOption = 1 << 6,
    IsOptgroup = 1 << 7,
    IsCell = 1 << 8,
    IsRow = 1 << 9,
    IsSection = 1 << 10, // thead, tbody, tfoot
    IsP = 1 << 11,
};

struct KnownName {
    QStringView name;
    quint32 flags;
};

// Sorted by name, for a search without making a string.
constexpr KnownName knownNames[] = {
    {u"a", Phrasing}, {u"abbr", Phrasing}, {u"address", ClosesP}, {u"area", Void}, {u"article", ClosesP},
    {u"aside", ClosesP}, {u"b", Phrasing}, {u"base", Void}, {u"bdi", Phrasing}, {u"bdo", Phrasing},
    {u"blockquote", ClosesP}, {u"body", 0}, {u"br", Void}, {u"cite", Phrasing}, {u"code", Phrasing},
    {u"col", Void}, {u"data", Phrasing}, {u"dd", IsDtDd | ClosesP}, {u"details", ClosesP},
    {u"dfn", Phrasing}, {u"dialog", ClosesP}, {u"div", ClosesP}, {u"dl", ClosesP},
    {u"dt", IsDtDd | ClosesP}, {u"em", Phrasing}, {u"embed", Void}, {u"fieldset", ClosesP},
    {u"figcaption", ClosesP}, {u"figure", ClosesP}, {u"font", Phrasing}, {u"footer", ClosesP},
    {u"form", ClosesP}, {u"h1", ClosesP}, {u"h2", ClosesP}, {u"h3", ClosesP}, {u"h4", ClosesP},
    {u"h5", ClosesP}, {u"h6", ClosesP}, {u"head", 0}, {u"header", ClosesP}, {u"hgroup", ClosesP},
    {u"hr", Void | ClosesP}, {u"html", 0}, {u"i", Phrasing}, {u"img", Void}, {u"input", Void},
    {u"kbd", Phrasing}, {u"li", IsLi | ClosesP}, {u"link", Void}, {u"main", ClosesP}, {u"mark", Phrasing},
    {u"menu", ClosesP}, {u"meta", Void}, {u"nav", ClosesP}, {u"ol", ClosesP}, {u"optgroup", IsOptgroup},
    {u"option", IsOption}, {u"p", IsP | Phrasing | ClosesP}, {u"pre", ClosesP}, {u"q", Phrasing},
    {u"s", Phrasing}, {u"samp", Phrasing}, {u"script", Raw}, {u"section", ClosesP},
    {u"small", Phrasing}, {u"source", Void}, {u"span", Phrasing}, {u"strong", Phrasing},
    {u"style", Raw}, {u"sub", Phrasing}, {u"sup", Phrasing}, {u"table", ClosesP},
    {u"tbody", IsSection}, {u"td", IsCell}, {u"textarea", Raw}, {u"tfoot", IsSection},
    {u"th", IsCell}, {u"thead", IsSection}, {u"time", Phrasing}, {u"title", Raw}, {u"tr", IsRow},
    {u"track", Void}, {u"u", Phrasing}, {u"ul", ClosesP}, {u"var", Phrasing}, {u"wbr", Void},
};

// The known name's place in knownNames; -1 for another name.
int knownIndex(QStringView name)
{
    const auto *end = std::end(knownNames);
    const auto *found = std::lower_bound(std::begin(knownNames), end, name,
                                         [](const KnownName &k, QStringView n) { return k.name < n; });
    return found != end && found->name == name ? int(found - std::begin(knownNames)) : -1;
}

quint32 flagsOf(QStringView name)
{
    const int i = knownIndex(name);
    return i < 0 ? 0 : knownNames[i].flags;
}

// A name as a string: the known ones (index in knownNames, else -1) made once and shared.
QString nameString(int i, QStringView name)
{
    static const std::vector<QString> strings = [] {
        std::vector<QString> out;
        for (const KnownName &k : knownNames)
            out.push_back(k.name.toString());
        return out;
    }();
    return i < 0 ? name.toString() : strings[size_t(i)];
}

// Whether a start tag with flags opening closes an open element with flags open, as the start
// of a sibling closes an element whose end tag may be left out.
bool closes(quint32 opening, quint32 open)
{
    if (open & IsLi)
        return opening & IsLi;
    if (open & IsDtDd)
        return opening & IsDtDd;
    if (open & IsOption)
        return opening & (IsOption | IsOptgroup);
    if (open & IsCell)
        return opening & (IsCell | IsRow | IsSection);
    if (open & IsRow)
        return opening & (IsRow | IsSection);
    if (open & IsSection)
        return opening & IsSection;
    if (open & IsP)
        return opening & ClosesP;
    return false;
}

OpenElements push(const OpenElements &open, const QString &name, int nameIndex, quint32 flags, qint64 start,
                  qint64 tagEnd)
{
    auto element = std::make_shared<OpenElement>();
    element->name = name;
    element->nameIndex = nameIndex;
    element->flags = flags;
    element->start = start;
    element->tagEnd = tagEnd;
    element->depth = open ? open->depth + 1 : 1;
    element->parent = open;
    return element;
}

// How far down the open elements a start tag looks for the sibling it closes.
constexpr int siblingReach = 32;

// Closes the elements a start tag with flags opening closes.
OpenElements closeSiblings(OpenElements open, quint32 opening)
{
    if (!(opening & (IsLi | IsDtDd | IsOption | IsOptgroup | IsCell | IsRow | IsSection | ClosesP)))
        return open;
    for (;;) {
        const OpenElement *found = nullptr;
        int reach = siblingReach;
        for (const OpenElement *e = open.get(); e && reach-- > 0; e = e->parent.get()) {
            if (closes(opening, e->flags)) {
                found = e;
                break;
            }
            if (!(e->flags & Phrasing))
                break;
        }
        if (!found)
            return open;
        open = found->parent;
    }
}

} // namespace

OpenElement::~OpenElement()
{
    std::shared_ptr<const OpenElement> next = std::move(parent);
    while (next && next.use_count() == 1) {
        // The last holder: take its parent before it goes (every element is made non-const).
        std::shared_ptr<const OpenElement> after = std::move(const_cast<OpenElement *>(next.get())->parent);
        next = std::move(after);
    }
}

bool HtmlScanState::inTag() const
{
    switch (place) {
    case HtmlPlace::TagName:
    case HtmlPlace::EndTagName:
    case HtmlPlace::BeforeAttribute:
    case HtmlPlace::AttributeName:
    case HtmlPlace::AfterAttributeName:
    case HtmlPlace::BeforeValue:
    case HtmlPlace::DoubleQuoted:
    case HtmlPlace::SingleQuoted:
    case HtmlPlace::Unquoted:
    case HtmlPlace::AfterQuoted:
    case HtmlPlace::SelfClosing:
        return true;
    default:
        return false;
    }
}

bool HtmlScanner::isVoid(QStringView name)
{
    return flagsOf(name) & Void;
}

bool HtmlScanner::isRawText(QStringView name)
{
    return flagsOf(name) & Raw;
}

void HtmlScanner::endName()
{
    state.nameIndex = knownIndex(state.name);
    state.tagName = nameString(state.nameIndex, state.name);
}

void HtmlScanner::finishTag(qint64 end)
{
    HtmlScanState &s = state;
    HtmlTag &tag = s.last;
    tag.name = s.tagName;
    tag.start = s.tagStart;
    tag.end = end;
    tag.endTag = s.endTag;
    tag.element.reset();
    s.place = HtmlPlace::Text;
    if (s.endTag) {
        int reach = endTagReach;
        for (const OpenElements *e = &s.open; *e && reach-- > 0; e = &(*e)->parent) {
            const OpenElement &open = **e;
            const bool same = s.nameIndex >= 0 ? open.nameIndex == s.nameIndex
                                               : open.nameIndex < 0 && open.name == s.tagName;
            if (same) {
                tag.element = *e;
                s.open = open.parent;
                break;
            }
        }
    } else {
        const quint32 flags = s.nameIndex >= 0 ? knownNames[s.nameIndex].flags : 0;
        s.open = closeSiblings(s.open, flags);
        if (!s.selfClosing && !(flags & Void)) {
            s.open = push(s.open, s.tagName, s.nameIndex, flags, s.tagStart, end);
            tag.element = s.open;
            if (flags & Raw) {
                s.place = HtmlPlace::RawText;
                s.rawMatched = 0;
            }
        }
    }
    if (onTag)
        onTag(tag);
}

void HtmlScanner::feed(QStringView text, qint64 position)
{
    HtmlScanState &s = state;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const qint64 at = position + i;
        switch (s.place) {
        case HtmlPlace::Text: {
            const qsizetype lt = text.indexOf(u'<', i);
            if (lt < 0)
                return;
            s.place = HtmlPlace::TagOpen;
            s.tagStart = position + lt;
            i = lt + 1;
            continue;
        }
        case HtmlPlace::TagOpen:
            if (isAsciiLetter(c)) {
                s.place = HtmlPlace::TagName;
                s.endTag = false;
                s.selfClosing = false;
                s.name.resize(0);
                s.name.append(lower(c));
            } else if (c == u'/') {
                s.place = HtmlPlace::EndTagOpen;
            } else if (c == u'!') {
                s.place = HtmlPlace::MarkupOpen;
            } else if (c == u'?') {
                s.place = HtmlPlace::Declaration;
            } else {
                s.place = HtmlPlace::Text;
                continue; // read again as text ("<<" starts a tag at the second '<')
            }
            break;
        case HtmlPlace::EndTagOpen:
            if (isAsciiLetter(c)) {
                s.place = HtmlPlace::EndTagName;
                s.endTag = true;
                s.selfClosing = false;
                s.name.resize(0);
                s.name.append(lower(c));
            } else if (c == u'>') {
                s.place = HtmlPlace::Text;
            } else {
                s.place = HtmlPlace::Declaration;
            }
            break;
        case HtmlPlace::TagName:
        case HtmlPlace::EndTagName:
            if (isBlank(c)) {
                endName();
                s.place = HtmlPlace::BeforeAttribute;
            } else if (c == u'/') {
                endName();
                s.place = HtmlPlace::SelfClosing;
            } else if (c == u'>') {
                endName();
                finishTag(at + 1);
            } else {
                s.name.append(lower(c));
            }
            break;
        case HtmlPlace::BeforeAttribute:
            if (isBlank(c))
                break;
            if (c == u'/') {
                s.place = HtmlPlace::SelfClosing;
            } else if (c == u'>') {
                finishTag(at + 1);
            } else {
                s.place = HtmlPlace::AttributeName;
                s.attributeStart = at;
            }
            break;
        case HtmlPlace::AttributeName:
            if (isBlank(c))
                s.place = HtmlPlace::AfterAttributeName;
            else if (c == u'/')
                s.place = HtmlPlace::SelfClosing;
            else if (c == u'=')
                s.place = HtmlPlace::BeforeValue;
            else if (c == u'>')
                finishTag(at + 1);
            break;
        case HtmlPlace::AfterAttributeName:
            if (isBlank(c))
                break;
            if (c == u'/') {
                s.place = HtmlPlace::SelfClosing;
            } else if (c == u'=') {
                s.place = HtmlPlace::BeforeValue;
            } else if (c == u'>') {
                finishTag(at + 1);
            } else {
                s.place = HtmlPlace::AttributeName;
                s.attributeStart = at;
            }
            break;
        case HtmlPlace::BeforeValue:
            if (isBlank(c))
                break;
            if (c == u'"')
                s.place = HtmlPlace::DoubleQuoted;
            else if (c == u'\'')
                s.place = HtmlPlace::SingleQuoted;
            else if (c == u'>')
                finishTag(at + 1);
            else
                s.place = HtmlPlace::Unquoted;
            break;
        case HtmlPlace::DoubleQuoted:
        case HtmlPlace::SingleQuoted: {
            const qsizetype q = text.indexOf(s.place == HtmlPlace::DoubleQuoted ? u'"' : u'\'', i);
            if (q < 0)
                return;
            s.place = HtmlPlace::AfterQuoted;
            i = q + 1;
            continue;
        }
        case HtmlPlace::Unquoted:
            if (isBlank(c))
                s.place = HtmlPlace::BeforeAttribute;
            else if (c == u'>')
                finishTag(at + 1);
            break;
        case HtmlPlace::AfterQuoted:
            if (isBlank(c)) {
                s.place = HtmlPlace::BeforeAttribute;
            } else if (c == u'/') {
                s.place = HtmlPlace::SelfClosing;
            } else if (c == u'>') {
                finishTag(at + 1);
            } else {
                s.place = HtmlPlace::BeforeAttribute;
                continue;
            }
            break;
        case HtmlPlace::SelfClosing:
            if (c == u'>') {
                s.selfClosing = true;
                finishTag(at + 1);
            } else {
                s.place = HtmlPlace::BeforeAttribute;
                continue;
            }
            break;
        case HtmlPlace::MarkupOpen:
            if (c == u'-') {
                s.place = HtmlPlace::MarkupDash;
            } else {
                s.place = HtmlPlace::Declaration;
                continue;
            }
            break;
        case HtmlPlace::MarkupDash:
            if (c == u'-') {
                // "<!-->" and "<!--->" are whole comments already.
                s.place = HtmlPlace::Comment;
                s.dashes = 2;
                s.commentFresh = true;
            } else {
                s.place = HtmlPlace::Declaration;
                continue;
            }
            break;
        case HtmlPlace::Comment:
            if (c == u'-') {
                s.dashes = std::min(s.dashes + 1, 2);
            } else if (c == u'>' && s.dashes >= 2) {
                s.place = HtmlPlace::Text;
            } else if (c == u'!' && s.dashes == 2 && !s.commentFresh) {
                s.dashes = 3; // "--!" ends the comment before '>'
            } else if (c == u'>' && s.dashes == 3) {
                s.place = HtmlPlace::Text;
            } else {
                s.dashes = 0;
            }
            s.commentFresh = false;
            break;
        case HtmlPlace::Declaration: {
            const qsizetype gt = text.indexOf(u'>', i);
            if (gt < 0)
                return;
            s.place = HtmlPlace::Text;
            i = gt + 1;
            continue;
        }
        case HtmlPlace::RawText: {
            const OpenElement *raw = s.open.get();
            const QString &name = raw ? raw->name : s.tagName;
            if (s.rawMatched == 0) {
                const qsizetype lt = text.indexOf(u'<', i);
                if (lt < 0)
                    return;
                s.rawMatched = 1;
                s.rawTagStart = position + lt;
                i = lt + 1;
                continue;
            }
            if (s.rawMatched == 1) {
                s.rawMatched = c == u'/' ? 2 : 0;
                if (c == u'<')
                    continue;
            } else if (s.rawMatched - 2 < name.size()) {
                if (lower(c) == name.at(s.rawMatched - 2)) {
                    ++s.rawMatched;
                } else {
                    s.rawMatched = 0;
                    continue;
                }
            } else if (isBlank(c) || c == u'/' || c == u'>') {
                // The element's own end tag.
                s.place = HtmlPlace::EndTagName;
                s.endTag = true;
                s.selfClosing = false;
                s.name = name;
                s.tagStart = s.rawTagStart;
                s.rawMatched = 0;
                continue;
            } else {
                s.rawMatched = 0;
                continue;
            }
            break;
        }
        }
        ++i;
    }
}

HtmlScanIndex::HtmlScanIndex(HtmlTextReader reader) : reader_(std::move(reader)) {}

void HtmlScanIndex::changed(qint64 position)
{
    // A kept state tells the characters before its place only.
    const auto from = std::upper_bound(kept_.begin(), kept_.end(), position,
                                       [](qint64 p, const Kept &k) { return p < k.position; });
    kept_.erase(from, kept_.end());
    if (live_ && livePosition_ > position)
        live_ = false;
}

void HtmlScanIndex::scanTo(qint64 position)
{
    // From the live place or the nearest kept one at or before position, whichever is later.
    const auto after = std::upper_bound(kept_.begin(), kept_.end(), position,
                                        [](qint64 p, const Kept &k) { return p < k.position; });
    const qint64 kept = after == kept_.begin() ? -1 : std::prev(after)->position;
    if (!live_ || livePosition_ > position || livePosition_ < kept) {
        if (kept < 0) {
            scanner_.state = HtmlScanState();
            livePosition_ = 0;
        } else {
            scanner_.state = std::prev(after)->state;
            livePosition_ = kept;
        }
        live_ = true;
    }
    if (livePosition_ >= position)
        return;
    qint64 lastKept = kept_.empty() ? 0 : kept_.back().position;
    reader_(livePosition_, [&](QStringView piece, qint64 at) {
        const qint64 stop = position - at;
        if (stop <= 0) {
            livePosition_ = position;
            return false;
        }
        const QStringView part = piece.size() > stop ? piece.first(stop) : piece;
        scanner_.feed(part, at);
        livePosition_ = at + part.size();
        if (livePosition_ >= lastKept + spacing && (kept_.empty() || livePosition_ > kept_.back().position)) {
            kept_.push_back({livePosition_, scanner_.state});
            lastKept = livePosition_;
        }
        return livePosition_ < position;
    });
    // The text may end before position, or a position may stand for no character.
    livePosition_ = std::max(livePosition_, position);
}

qint64 HtmlScanIndex::startFor(qint64 position) const
{
    const auto after = std::upper_bound(kept_.begin(), kept_.end(), position,
                                        [](qint64 p, const Kept &k) { return p < k.position; });
    const qint64 kept = after == kept_.begin() ? 0 : std::prev(after)->position;
    return live_ && livePosition_ <= position ? std::max(livePosition_, kept) : kept;
}

bool HtmlScanIndex::reach(qint64 position, qint64 budget)
{
    const qint64 start = startFor(position);
    if (position - start <= budget) {
        scanTo(position);
        return true;
    }
    scanTo(start + budget);
    return false;
}

HtmlScanState HtmlScanIndex::stateAt(qint64 position)
{
    scanTo(position);
    return scanner_.state;
}

QString HtmlScanIndex::openAt(qint64 position)
{
    const HtmlScanState s = stateAt(position);
    return s.open ? s.open->name : QString();
}

std::optional<HtmlTag> HtmlScanIndex::tagAt(qint64 position, qint64 reach)
{
    const HtmlScanState before = stateAt(position);
    // Whether the scanner is reading a tag, or what may still turn out to be one.
    const auto reading = [](const HtmlScanState &s) {
        return s.inTag() || s.place == HtmlPlace::TagOpen || s.place == HtmlPlace::EndTagOpen ||
               (s.place == HtmlPlace::RawText && s.rawMatched > 0);
    };
    // Read on to the end of the tag the position is in, or of one that starts at it.
    HtmlScanner ahead;
    ahead.state = before;
    std::optional<HtmlTag> found;
    bool done = false;
    ahead.onTag = [&](const HtmlTag &tag) {
        if (!done && tag.start <= position)
            found = tag;
        done = true;
    };
    reader_(position, [&](QStringView piece, qint64 at) {
        const qint64 left = position + reach - at;
        if (left <= 0)
            return false;
        const QStringView part = piece.size() > left ? piece.first(left) : piece;
        for (qsizetype i = 0; i < part.size() && !done; ++i) {
            ahead.feed(part.mid(i, 1), at + i);
            if (!done && !reading(ahead.state))
                done = true; // what was read is no tag
        }
        return !done;
    });
    if (found)
        return found;
    // Just after a tag's '>'.
    if (!reading(before) && before.last.end == position && before.last.start >= 0)
        return before.last;
    return std::nullopt;
}

HtmlScanIndex::PartnerSearch HtmlScanIndex::partnerSearch(const HtmlTag &tag) const
{
    PartnerSearch search;
    search.reader_ = reader_;
    search.tag_ = tag;
    if (!tag.element) {
        search.result_ = PartnerSearch::None;
    } else if (tag.endTag) {
        // The start tag is known already.
        search.partner_.name = tag.element->name;
        search.partner_.start = tag.element->start;
        search.partner_.end = tag.element->tagEnd;
        search.partner_.element = tag.element;
        search.result_ = PartnerSearch::Found;
    } else {
        search.result_ = PartnerSearch::Searching;
        search.next_ = tag.end;
        // The state just after the start tag: the element open, text or raw text after it.
        search.scanner_.state.open = tag.element;
        search.scanner_.state.place = HtmlScanner::isRawText(tag.name) ? HtmlPlace::RawText : HtmlPlace::Text;
        search.scanner_.state.tagName = tag.name;
    }
    return search;
}

HtmlScanIndex::PartnerSearch::Result HtmlScanIndex::PartnerSearch::step(qint64 characters)
{
    if (result_ != Searching)
        return result_;
    const OpenElement *element = tag_.element.get();
    const int depth = element->depth;
    scanner_.onTag = [&](const HtmlTag &t) {
        if (result_ != Searching)
            return;
        if (t.endTag && t.element.get() == element) {
            partner_ = t;
            result_ = Found;
            return;
        }
        // Closed without an end tag of its own: by an outer end tag or a sibling's start.
        const OpenElement *top = scanner_.state.open.get();
        if (!top || top->depth < depth || (top->depth == depth && top != element))
            result_ = None;
    };
    const qint64 limit = next_ + characters;
    bool ended = true;
    reader_(next_, [&](QStringView piece, qint64 at) {
        const qint64 left = limit - at;
        if (left <= 0) {
            ended = false;
            return false;
        }
        const QStringView part = piece.size() > left ? piece.first(left) : piece;
        // Piece by piece, so that the search stops at the tag that decides it.
        constexpr qsizetype bite = 256;
        for (qsizetype i = 0; i < part.size() && result_ == Searching; i += bite)
            scanner_.feed(part.mid(i, bite), at + i);
        next_ = at + part.size();
        if (part.size() < piece.size()) {
            ended = false;
            return false;
        }
        return result_ == Searching;
    });
    scanner_.onTag = nullptr;
    if (result_ == Searching && ended)
        result_ = None; // the text ended with the element open
    return result_;
}

} // namespace quillet

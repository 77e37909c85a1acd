<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AboutBox</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 32bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By the %1 developers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddTagDialog</name>
    <message>
        <source>Add New Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select type of tag:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectedText Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now type in the tag itself. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remmember to reload the &quot;Custom Tags&quot; window for changes to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Colours</name>
    <message>
        <source>None - Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1, a desktop HTML editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use FILE as the settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start a program of its own instead of handing the files to the running one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the help file of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help file to show.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomTagsWindow</name>
    <message>
        <source>Custom Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SelectedText Tags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Tags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentWindow</name>
    <message>
        <source>Open HTML File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Files (*.html)|*.html|HTM Files ( *.htm)|*.htm|Text Files(*.txt;*.ini)|*.txt;*.ini|All Files(*.*)|*.*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line number (1 - %1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading %p%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Reading %1 (%2 so far)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open HTML File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Files (*.htm; *.html)|*.htm;*.html|Text Files(*.txt;*.ini)|*.txt;*.ini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save HTML File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not opened: it gives more than %2, the most a document may take from a pipe on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>%1 (at character %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous - Finds the text before the caret  (Shift+F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next - Finds the text after the caret  (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close - Hides the find bar  (Escape)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace with:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace - Replaces the selected match and finds the next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace All - Replaces every match in one step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All open documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All open documents - Replace All replaces in every open document window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whole words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reached the end; continued from the top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular expression error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reached the top; continued from the end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaced 1 match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaced %1 matches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in 1 document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2 documents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help viewer &quot;%1&quot; could not be started, so the help file &quot;%2&quot; cannot be shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>%1 Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;nd:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finds the text before this place  (Shift+F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;ext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finds the text after this place  (F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the find bar  (Escape)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Help not found&lt;/h1&gt;&lt;p&gt;The help file &lt;code&gt;%1&lt;/code&gt; could not be opened.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlChecker</name>
    <message>
        <source>Checking the HTML...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>%1 %2 by Vantrel.  Press F1 for help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved text of &quot;%1&quot; cannot be kept on disk for recovery (%2). Save it where there is room; closing this window or quitting asks before that text is lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ln %1, Col %2    %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text of &quot;%1&quot; could not be written to a file for the web browser, so it cannot be shown. The document stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The web browser could not be started, so &quot;%1&quot; cannot be shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved text of &quot;%1&quot; cannot be kept on disk (%2).

Yes %3 and loses that text; No keeps the window open, so that it can be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no room for it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>closes the window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 problem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menus</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ave File As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;HTML Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Document Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Document Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Center             </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Title                          </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Horizontal Rule                      </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Line Break                             </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Paragraph                               </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sizes and Styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Header 1                     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H&amp;eader 2                     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>He&amp;ader 3                     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hea&amp;der 4                     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Head&amp;er 5                     </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bold                                 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Italic                                   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Underline                         </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Internet Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Inline Graphic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Custom Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange Icons</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Can&apos;t setup document. Make sure document is visible on the screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please click a row of one of the lists first: the new tag is written into that slot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There has been an error saving.  Please try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was opened here. Save and replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover Unsaved Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured while setting options.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viewing Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statusbar Visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Files List:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentDialog</name>
    <message>
        <source>Recent Documents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Documents:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (no longer there)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>it is a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its recovery file could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be made or used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only part of the text of &quot;%1&quot; could be read (%2). The window holds what was read; the whole text stays on the disk and is offered for recovery at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryDialog</name>
    <message>
        <source>Incomplete: only part could be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged: the text may differ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> One other was moved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> %1 others were moved to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One recovery file could not be read and was skipped. It could not be moved to %1 (%2), so it was left where it was: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recovery files could not be read and were skipped. They could not be moved to %2 (%3), so they were left where they were: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One recovery file could not be read and was skipped; it was moved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recovery files could not be read and were skipped; they were moved to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One recovery file holds more than this computer can open (at most %1): %2. It was left where it was: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 recovery files hold more than this computer can open (at most %2): %3. They were left where they were: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not end normally last time. These documents had unsaved changes.
Recover opens the checked ones; the others are discarded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Documents:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagBuilder</name>
    <message>
        <source>URL Maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Inline Graphic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form Maker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Document Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To make the selected text an URL, simply type in the URL in the box to the right using server names, directories and file names.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Insert an Inline Graphic, simply type the URL using the URL Box to the right. Border refers to a solid line around the graphic while displayed on the web page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Creation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URLer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form Element Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulleted List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Form:  POST Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Form:  GET Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form Element:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Element:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checkbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Radio Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Submit&quot; Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Reset&quot; Button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button Caption:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unvisited Links:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visited Links:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Document Structure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Styles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML Functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets up the document with colors and backgrounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title- Makes the selected text a title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Rule - Inserts a large horizontal rule across the HTML page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Break - Inserts a line break in the page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paragraph - Makes the selected text a paragraph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center - Centers the selected text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 1 - Makes the selected text a Header 1 size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 2 - Makes the selected text a Header 2 size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 3 - Makes the selected text a Header 3 size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 4 - Makes the selected text a Header 4 size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header 5 - Makes the selected text a Header 5 size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold - Makes the selected text bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic - Makes the selected text italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline - Makes the selected text underlined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inline Graphic - Inserts an inline graphic to the page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forms - Creates and defines forms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists - Create and define lists within the HTML document.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Tags - Make and use your own tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo - Takes back the last change  (Alt+Backspace)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo - Puts back the change last taken back  (Ctrl+Shift+Z)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find - Finds text in the document  (Ctrl+Shift+F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to Line - Moves the cursor to a line of the file  (Ctrl+J)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview in Browser - Shows the document in the web browser  (F12)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

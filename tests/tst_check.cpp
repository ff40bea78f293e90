// What --check finds: for each kind, the places that must be found and the look-alikes that must
// not. Every row lists all findings of its text, so a look-alike also fails a row when it is
// taken for a finding of another kind.

#include "check/Excerpt.h"
#include "check/FindChanges.h"
#include "engine/StripBytes.h"

#include <QStringList>
#include <QTest>

#include <random>
#include <string>

using kolvarin::check::FindChanges;
using kolvarin::check::Finding;
using kolvarin::check::KindName;
using kolvarin::check::Language;

namespace {

// "LINE:COLUMN KIND" for every finding.
QStringList Found(const QByteArray& text, Language language = Language::Markup) {
    // Joins position and kind in one string, so that a failing row shows at once what was found
    // and where. The findings keep the order in which FindChanges gives them, and the comparison
    // depends on that order too.
    QStringList found;
    for (const Finding& finding :
         FindChanges({text.constData(), std::size_t(text.size())}, language)) {
        const std::string_view kind = KindName(finding.kind);
        found << QStringLiteral("%1:%2 %3")
                     .arg(finding.line)
                     .arg(finding.column)
                     .arg(QString::fromUtf8(kind.data(), qsizetype(kind.size())));
    }
    return found;
}

// The column names must be those that the test functions fetch, or QFETCH stops the test.
void AddColumns() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("found");
}

// A row with this list demands that the text has no finding of any kind.
const QStringList kNothing;

// For the common row with a single finding, given as its line and column.
QStringList Words(const char* where) { return {QString(where) + " words-run-together"}; }

} // namespace

// Most tests compare Found with the list in the row. The excerpt tests compare text, and the last
// two compare two ways of computing the same result over generated input, where no expected text
// is written down.
class TestCheck : public QObject {
    Q_OBJECT
private slots:
    void wordsRunTogether_data();
    void wordsRunTogether();
    void styleSheets_data();
    void styleSheets();
    void preformattedFlattened_data();
    void preformattedFlattened();
    void codeCommentedOut_data();
    void codeCommentedOut();
    void statementsRunTogether_data();
    void statementsRunTogether();
    void markupRemoved_data();
    void markupRemoved();
    void contentOfElements_data();
    void contentOfElements();
    void excerpts_data();
    void excerpts();
    void linesAndColumns_data();
    void linesAndColumns();
    void excerptsMadeWithFindings_data();
    void excerptsMadeWithFindings();
    void windowsStripAsTheFilter();
    void windowsReadTogetherAsAlone();
};

// The rows before the blank line must be found and those after it must not. A position is that of
// the first white-space byte that goes: in the first row seven bytes stand before the line break,
// so it is 1:8.
void TestCheck::wordsRunTogether_data() {
    AddColumns();
    QTest::newRow("text, LF") << QByteArray("<p>that\nare</p>") << Words("1:8");
    QTest::newRow("text, CR LF and tabs") << QByteArray("<p>that\r\n\tare</p>") << Words("1:8");
    QTest::newRow("text, lone CR") << QByteArray("<p>a\rb</p>") << Words("1:5");
    QTest::newRow("text, a tab alone") << QByteArray("<p>a\tb</p>") << Words("1:5");
    QTest::newRow("inline end tag, then a word")
        << QByteArray("<p><b>x</b>\nword</p>") << Words("1:12");
    QTest::newRow("a word, then an inline tag")
        << QByteArray("<p>word\n<A href=x>y</A></p>") << Words("1:8");
    QTest::newRow("an inline start tag after a word")
        << QByteArray("<p>a<span>\n<b>c</b></span></p>") << Words("1:11");
    QTest::newRow("two inline tags") << QByteArray("<p><b>x</b>\n<i>y</i></p>") << Words("1:12");
    // The finding is at the line break after the comment, column 15, and not at the comment: both
    // go, but without the break's white space the two words meet.
    QTest::newRow("a comment in the line break")
        << QByteArray("<p>a<!-- c -->\nb</p>") << Words("1:15");
    QTest::newRow("attribute value")
        << QByteArray("<a title=\"two\nwords\">x</a>") << Words("1:14");
    QTest::newRow("parts of a tag") << QByteArray("<img\nsrc=a.png>") << Words("1:5");
    QTest::newRow("unquoted values") << QByteArray("<td width=5\nheight=3>") << Words("1:12");
    QTest::newRow("values in a style element")
        << QByteArray("<style>p { margin: 0\nauto }</style>") << Words("1:21");
    QTest::newRow("a style attribute")
        << QByteArray("<p style=\"margin: 0\nauto\">x</p>") << Words("1:20");
    QTest::newRow("keyword and name in a script")
        << QByteArray("<script>var\nx = 1;</script>") << Words("1:12");
    QTest::newRow("a script between words shows nothing: the words meet")
        << QByteArray("<p>a\n<script>f()</script>\nb</p>")
        << QStringList{"1:5 words-run-together", "2:21 words-run-together"};
    // The link element shows nothing either, so x and y are neighbours to the reader although a
    // tag stands between them.
    QTest::newRow("an inline element's end tag, then a link element")
        << QByteArray("<p><b>x</b>\n<link rel=x>y</p>") << Words("1:12");
    // Without the break, the opening tag and echo would become one word, and PHP would no longer
    // see its tag.
    QTest::newRow("PHP's opening tag needs a space")
        << QByteArray("<?php\necho 1; ?>") << Words("1:6");

    // A space beside the break survives the filter, so the words stay apart. This and the next
    // rows put that space before the break, after it, and before a comment.
    QTest::newRow("a space before the break stays") << QByteArray("<p>that \nare</p>") << kNothing;
    QTest::newRow("a space after the break stays") << QByteArray("<p>that\n  are</p>") << kNothing;
    QTest::newRow("a space before a comment stays")
        << QByteArray("<p>a <!-- c -->\nb</p>") << kNothing;
    QTest::newRow("between block elements' tags")
        << QByteArray("<UL>\n<li>a</li>\n</ul>\n<p>x</p>\n<div>y</div>\n<br>\n<table>") << kNothing;
    QTest::newRow("text beside block elements' tags") << QByteArray("<p>\ntext\n</p>") << kNothing;
    QTest::newRow("declarations and head")
        << QByteArray("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=utf-8>\n<title>t</title>\n"
                      "<script src=a.js></script>\n</head>")
        << kNothing;
    // In the first part nothing stands before the span in its block, so there is no word to join.
    // In the second the space before the b element already parts the words.
    QTest::newRow("after an inline start tag that starts a block, or follows a space")
        << QByteArray("<dt><span class=term>\n<code>x</code></span></dt><p>a <b>\nc</b></p>")
        << kNothing;
    QTest::newRow("between two scripts, and beside a block")
        << QByteArray(
               "<p>a <script></script>\n<script></script> b</p>\n<script></script>\n<p>x</p>")
        << kNothing;
    QTest::newRow("start and end of the text") << QByteArray("\nword\n") << kNothing;
    QTest::newRow("edges of a value") << QByteArray("<a title=\"\nword\n\">x</a>") << kNothing;
    // A closing quote ends an attribute's value, so a browser still reads the next attribute as a
    // separate one when nothing stands between them.
    QTest::newRow("between quoted attributes")
        << QByteArray("<a href=\"x\"\nclass='y'\n>z</a><img\n/>") << kNothing;
    QTest::newRow("punctuation in a style sheet")
        << QByteArray("<style>p {\ncolor: red;\n}\na,\nb {\n}</style>") << kNothing;
    QTest::newRow("\"<?=\" needs no space") << QByteArray("<?=\n$x ?>") << kNothing;
    // PHP itself swallows a line break right after its closing tag, so the page has the words
    // joined with or without the filter.
    QTest::newRow("PHP drops the line break after \"?>\"")
        << QByteArray("<p><?php echo $a ?>\nword</p>") << kNothing;
}

void TestCheck::wordsRunTogether() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::styleSheets_data() {
    AddColumns();
    QTest::newRow("two values") << QByteArray("p { margin: 0\nauto; }") << Words("1:14");
    // Joined, the two lines would select a div that has the class, not an element with the class
    // inside a div.
    QTest::newRow("a descendant selector") << QByteArray("div\n.note { }") << Words("1:4");
    // Without white space, the word and the parenthesis after it read as the start of a function,
    // which spoils the query.
    QTest::newRow("a media query")
        << QByteArray("@media screen and\n(max-width: 9em) { }") << Words("1:18");
    QTest::newRow("a pseudo-class and an attribute selector")
        << QByteArray("a\n:hover, a\n[href] { }")
        << QStringList{"1:2 words-run-together", "2:10 words-run-together"};
    // If the opener in the string were taken for a comment, the rest of the sheet would count as
    // comment and the finding at 2:2 would be lost.
    QTest::newRow("a comment opener in a string opens none")
        << QByteArray("p::before { content: \"/*\" }\np\n.x { }") << Words("2:2");
    QTest::newRow("punctuation") << QByteArray("a,\nb {\n  color: red;\n}\n") << kNothing;
    QTest::newRow("inside a comment") << QByteArray("/* two\nwords */ p { }") << kNothing;
    // The markup comment runs from inside one style comment to inside the next, and the rule
    // between them goes with it. The position is that of the opener, after three bytes.
    QTest::newRow("a comment opener inside a comment")
        << QByteArray("/* <!-- */ p { } /* --> */") << QStringList{"1:4 markup-removed"};
}

void TestCheck::styleSheets() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    // The whole text is read as a style sheet, with no style element around it.
    QCOMPARE(Found(text, Language::Style), found);
}

void TestCheck::preformattedFlattened_data() {
    AddColumns();
    // Shared by the rows in which a five-byte start tag and one letter stand before the first
    // white space that changes.
    const QStringList first{"1:7 pre-flattened"};
    QTest::newRow("a line break") << QByteArray("<pre>a\nb</pre>") << first;
    QTest::newRow("a run of spaces") << QByteArray("<pre>a  b</pre>") << first;
    QTest::newRow("a tab") << QByteArray("<pre>a\tb</pre>") << first;
    QTest::newRow("after the line break a browser ignores")
        << QByteArray("<PRE class=x>\r\nx\ny</PRE>") << QStringList{"2:2 pre-flattened"};
    QTest::newRow("textarea") << QByteArray("<textarea>a\nb</textarea>")
                              << QStringList{"1:12 pre-flattened"};
    QTest::newRow("xmp") << QByteArray("<xmp>a\nb</xmp>") << first;
    QTest::newRow("listing") << QByteArray("<listing>a\nb</listing>")
                             << QStringList{"1:11 pre-flattened"};
    QTest::newRow("plaintext") << QByteArray("<plaintext>a\nb")
                               << QStringList{"1:13 pre-flattened"};
    QTest::newRow("markup inside") << QByteArray("<pre><span>a</span>\n<span>b</span></pre>")
                                   << QStringList{"1:20 pre-flattened"};
    QTest::newRow("once per element") << QByteArray("<pre>a\nb\nc</pre><pre>d\ne</pre>")
                                      << QStringList{"1:7 pre-flattened", "3:14 pre-flattened"};

    QTest::newRow("no line break") << QByteArray("<pre>a b</pre>") << kNothing;
    QTest::newRow("only the line break a browser ignores")
        << QByteArray("<pre>\nfirst line</pre>") << kNothing;
    QTest::newRow("after the element") << QByteArray("<pre>x</pre>\n<p>y</p>") << kNothing;
    QTest::newRow("spaces in text are not preformatted") << QByteArray("<p>a  b</p>") << kNothing;
    // The name must match as a whole; its first three letters are not enough.
    QTest::newRow("a tag that only starts like pre")
        << QByteArray("<prefix>a  b</prefix>") << kNothing;
}

void TestCheck::preformattedFlattened() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::codeCommentedOut_data() {
    AddColumns();
    // The position is where the comment starts, not where the break is lost: once the break goes,
    // the call on the next line belongs to the comment.
    QTest::newRow("a comment line") << QByteArray("<script>\n// note\nfoo();\n</script>")
                                    << QStringList{"2:1 code-commented-out"};
    QTest::newRow("a comment after code") << QByteArray("<script>x = 1; // note\ny = 2;</script>")
                                          << QStringList{"1:16 code-commented-out"};
    QTest::newRow("PHP, //") << QByteArray("<?php echo 0;\n// note\necho 1;\n?>")
                             << QStringList{"2:1 code-commented-out"};
    QTest::newRow("PHP, #") << QByteArray("<?php # note\necho 1; ?>")
                            << QStringList{"1:7 code-commented-out"};

    QTest::newRow("a URL in a string")
        << QByteArray("<script>\nvar u = \"http://example.com/\";\nfoo();\n</script>") << kNothing;
    QTest::newRow("// in a string")
        << QByteArray("<script>var s = '// no comment';\nfoo();</script>") << kNothing;
    // Outside a string, http and its colon are a label, and the slashes after them open a comment
    // that would swallow the next line. The five bytes of the label put it at 2:6.
    QTest::newRow("a URL in code is a label and a comment")
        << QByteArray("<script>see:\nhttp://example.com\nnext;</script>")
        << QStringList{"2:6 code-commented-out"};
    QTest::newRow("PHP, // after a label")
        << QByteArray("<?php end:// done\nf(); ?>") << QStringList{"1:11 code-commented-out"};
    // The break inside the backticks is text of the string, so it is words that run together
    // there, not statements.
    QTest::newRow("PHP, a backtick string is a string")
        << QByteArray("<?php $a = `ls\n-l`; ?>") << QStringList{"1:15 words-run-together"};
    // The last escaped slash and the slash that closes the expression stand side by side. A reader
    // that did not follow the expression would take the pair for a comment.
    QTest::newRow("a slash in a regular expression")
        << QByteArray("<script>\nvar re = /a\\/\\//;\nfoo();\n</script>") << kNothing;
    // No code follows the comment in the script, so the lost break has nothing to swallow.
    QTest::newRow("the last line of a script")
        << QByteArray("<script>\nfoo();\n// last\n</script>") << kNothing;
    // The second line is a comment as well, so it may join the first without loss.
    QTest::newRow("comment lines in a row")
        << QByteArray("<script>\n// one\n// two\n</script>") << kNothing;
    // PHP's closing tag ends a one-line comment, even on the same line.
    QTest::newRow("PHP ends the comment") << QByteArray("<?php // note\n?>") << kNothing;
    QTest::newRow("PHP, // in a string")
        << QByteArray("<?php $u = 'a//b';\necho 1; ?>") << kNothing;
    // An apostrophe starts a comment in ASP's script. Nine bytes stand before it, hence 1:10.
    QTest::newRow("ASP, a comment")
        << QByteArray("<% x = 1 ' note\ny = 2 %>") << QStringList{"1:10 code-commented-out"};
    // In PHP a hash followed by a bracket opens an attribute, not a comment, so the function after
    // it stays code.
    QTest::newRow("PHP attribute") << QByteArray("<?php #[Pure]\nfunction f() {} ?>") << kNothing;
    QTest::newRow("// in text") << QByteArray("<p>// not code</p>\n<p>x</p>") << kNothing;
}

void TestCheck::codeCommentedOut() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::statementsRunTogether_data() {
    AddColumns();
    const auto inScript = [](const char* code) {
        return QByteArray("<script>\n") + code + "\n</script>";
    };
    // For rows whose first line of code is five bytes long, which puts the break at column 6.
    const QStringList second{"2:6 statements-run-together"};
    QTest::newRow("name, name") << inScript("a = b\nc()") << second;
    // A space is left between the two, yet JavaScript ends a statement at a line break and not at
    // a space.
    QTest::newRow("a space does not help")
        << inScript("a = b \n c()") << QStringList{"2:7 statements-run-together"};
    QTest::newRow("number, name") << inScript("a = 1\nvar b") << second;
    QTest::newRow("')', name") << inScript("f(x)\ng()")
                               << QStringList{"2:5 statements-run-together"};
    QTest::newRow("']', quote") << inScript("a[0]\n'x'")
                                << QStringList{"2:5 statements-run-together"};
    QTest::newRow("quote, name") << inScript("'use strict'\nfoo()")
                                 << QStringList{"2:13 statements-run-together"};
    // After a line break the plus signs belong to c. Joined, they would belong to b, and c would
    // follow with nothing between.
    QTest::newRow("++ next") << inScript("a = b\n++c") << second;
    QTest::newRow("-- next") << inScript("a = b\n--c") << second;
    QTest::newRow("postfix ++, name")
        << inScript("i++\nj++") << QStringList{"2:4 statements-run-together"};
    QTest::newRow("return") << inScript("return\nx") << QStringList{"2:7 statements-run-together"};
    // With the break, return ends there and gives undefined; joined, it returns x. So an opening
    // parenthesis on the next line is a finding after return, though not after an ordinary
    // expression.
    QTest::newRow("return, then '('")
        << inScript("return\n(x)") << QStringList{"2:7 statements-run-together"};
    QTest::newRow("throw") << inScript("throw\nerr") << QStringList{"2:6 statements-run-together"};
    QTest::newRow("break, continue")
        << inScript("break\nouter;continue\nouter")
        << QStringList{"2:6 statements-run-together", "3:15 statements-run-together"};

    // The brace closes an expression within an assignment, which needs a semicolon or a line break
    // after it. A function declaration, tested further down, needs neither.
    QTest::newRow("a function expression, then a statement")
        << inScript("var f = function () { return 1 }\nf()")
        << QStringList{"2:33 statements-run-together"};
    QTest::newRow("an object literal, then a statement")
        << inScript("var o = { a: 1 }\nf()") << QStringList{"2:17 statements-run-together"};
    QTest::newRow("an arrow function's body, then a statement")
        << inScript("var g = x => { return x }\ng()")
        << QStringList{"2:26 statements-run-together"};
    // After the head of an if, a slash starts a regular expression. Taken for a division, it would
    // leave the quote to open a string that hides the break at column 20.
    QTest::newRow("a regular expression after a control head, then a statement")
        << inScript("if (ok) /'/.test(s)\nb()") << QStringList{"2:20 statements-run-together"};
    // The backtick in the inner string does not end the template. If it did, the reader would be
    // out of step for the rest of the line.
    QTest::newRow("a template literal holding a string with a backtick, then a statement")
        << inScript("var s = `${ \"`\" }`\nfoo()") << QStringList{"2:19 statements-run-together"};
    QTest::newRow("ASP ends a statement at the line's end")
        << QByteArray("<p><% If a Then\nb = 1\nEnd If %></p>")
        << QStringList{"1:16 statements-run-together", "2:6 statements-run-together"};
    QTest::newRow("ASP: not the line breaks at its ends, but the one joining two outputs")
        << QByteArray("<p><%\nx = 1\n%>\n<%= y %></p>") << QStringList{"3:3 words-run-together"};
    // An end tag's name must be followed by something that ends it. With one more letter it is
    // another name, and the script goes on.
    QTest::newRow("\"</scripts>\" does not end a script")
        << inScript("a = \"</scripts>\"\nb()") << QStringList{"2:17 statements-run-together"};
    QTest::newRow("a function declaration, then a statement")
        << inScript("function f() { return 1 }\nf()") << kNothing;
    // These braces close blocks, not values, so the next statement may follow them directly. To
    // tell the two apart, the reader must know what opened each brace.
    QTest::newRow("blocks of if, case and a label")
        << inScript("if (x) { a() }\nb();\nswitch (y) { case 1: { c() }\nd() }\nl: { e() }\nf()")
        << kNothing;
    // JavaScript reads b and the parenthesis as a call even across the break, so joining the lines
    // changes nothing. The bracket and the operators in the next rows also carry the statement on.
    QTest::newRow("next line starts with '('") << inScript("a = b\n(c)") << kNothing;
    QTest::newRow("next line starts with '['") << inScript("a = b\n[0]") << kNothing;
    QTest::newRow("next line starts with an operator")
        << inScript("a = b\n+ c\n.d\n, e") << kNothing;
    QTest::newRow("after a control head")
        << inScript("if (x)\nfoo();\nwhile (y)\nbar();") << kNothing;
    QTest::newRow("return, then '}'") << inScript("function f() { return\n}") << kNothing;
    QTest::newRow("after a semicolon or brace") << inScript("a();\nb();\n{\nc()\n}") << kNothing;
    // No statement ends after var, so this is not a case of statements. The keyword and the name
    // would become one word instead.
    QTest::newRow("a keyword that goes on")
        << inScript("var\nx = 1") << QStringList{"2:4 words-run-together"};
    QTest::newRow("outside a script") << QByteArray("<p>a = b</p>\n<p>c()</p>") << kNothing;
}

void TestCheck::statementsRunTogether() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::markupRemoved_data() {
    AddColumns();
    const QStringList first{"1:1 markup-removed"};
    QTest::newRow("a conditional comment is a comment to a current browser")
        << QByteArray("<!--[IF lt IE 9]><script src=a.js></script><![endif]-->") << kNothing;
    // The filter knows no script language: it takes everything from the opener to the closer as a
    // comment, the call between them included.
    QTest::newRow("comment in a script") << QByteArray("<script>\n<!--\nfoo();\n//-->\n</script>")
                                         << QStringList{"2:1 markup-removed"};
    QTest::newRow("comment in a style element")
        << QByteArray("<style><!-- p { } --></style>") << QStringList{"1:8 markup-removed"};
    QTest::newRow("comment in an attribute value")
        << QByteArray("<a title=\"<!-- x -->\">y</a>") << QStringList{"1:11 markup-removed"};
    // A comment that is never closed takes the rest of the text with it, so the line break inside
    // it is not reported as well.
    QTest::newRow("never closed") << QByteArray("a<!-- never closed\n<p>x</p>")
                                  << QStringList{"1:2 markup-removed"};
    // The filter removes a closer even where nothing was opened. Here it is a decrement and a
    // comparison, and the loop would lose both.
    QTest::newRow("\"-->\" in a script")
        << QByteArray("<script>while (i-->0) {}</script>") << QStringList{"1:17 markup-removed"};
    QTest::newRow("\"-->\" in text")
        << QByteArray("<p>a --> b</p>") << QStringList{"1:6 markup-removed"};
    QTest::newRow("\"--->\": its last three")
        << QByteArray("<p>a ---> b</p>") << QStringList{"1:7 markup-removed"};

    QTest::newRow("a plain comment") << QByteArray("<p>a</p><!-- note -->\n<p>b</p>") << kNothing;
    // HTML closes this comment at once, and the x after it stays as text.
    QTest::newRow("\"<!-->\" is a whole comment") << QByteArray("<!-->x") << kNothing;
    // The script would write a comment that the reader of the page does not see, so a string
    // without it gives the same page.
    QTest::newRow("a comment written by a script")
        << QByteArray("<script>document.write('<!-- x -->');</script>") << kNothing;
    // The opener is cut short by the end of the text, so it is no comment, and the scan must stop
    // at the end.
    QTest::newRow("\"<!-\" at the end") << QByteArray("ab<!-") << kNothing;
    QTest::newRow("a server-side include is replaced by the server")
        << QByteArray("<p>a <!--#include virtual=\"b.html\" --> c</p>")
        << QStringList{"1:6 markup-removed"};
    // With the comment gone, the sign would stand right before the b and open a tag. In the next
    // row a space stays between them, and a browser goes on reading the sign as text.
    QTest::newRow("a comment after a '<' of text: the '<' would open a tag")
        << QByteArray("<p>1 <<!-- x -->b</p>") << QStringList{"1:7 markup-removed"};
    QTest::newRow("a comment after a '<' of text, a space after it")
        << QByteArray("<p>1 <<!-- x --> b</p>") << kNothing;
}

// How an element's content is read decides what its white space and comments are.
void TestCheck::contentOfElements_data() {
    // Each script row is decided by how a browser reads the type. The first is a template, whose
    // white space may matter to whoever reads it, so its break counts as in preformatted text.
    AddColumns();
    QTest::newRow("a script's data block keeps its white space")
        << QByteArray("<script type=\"text/x-template\"><b>a</b>\n<b>b</b></script>")
        << QStringList{"1:40 pre-flattened"};
    // HTML ignores a repeated attribute. If the second one counted, the break would be reported as
    // running statements together.
    QTest::newRow("the first type attribute decides")
        << QByteArray("<script type=text/x-template type=text/javascript>a\n++b</script>")
        << QStringList{"1:52 pre-flattened"};
    // White space between the parts of a JSON value has no meaning, so no break here is a loss.
    QTest::newRow("a JSON script's white space is nothing")
        << QByteArray("<script type=\"application/ld+json\">{\"a\":\n\"b\"\n}</script>")
        << kNothing;
    QTest::newRow("JavaScript whatever the case and spaces of its type")
        << QByteArray("<script type=\" Text/JavaScript \">a\n++b</script>")
        << QStringList{"1:35 statements-run-together"};
    // The slash does not close a script element in HTML, so the text after the tag is still its
    // code.
    QTest::newRow("a '/' before '>' does not close a script")
        << QByteArray("<script src=a.js />a\n++b</script>")
        << QStringList{"1:21 statements-run-together"};
    // A title holds text and no comments, so a browser shows these bytes, and removing them
    // changes the title.
    QTest::newRow("a comment in a title is text")
        << QByteArray("<title>a <!-- b --> c</title>") << QStringList{"1:10 markup-removed"};
    QTest::newRow("words of a title")
        << QByteArray("<title>\nwords\nrun\ttogether\n</title>")
        << QStringList{"2:6 words-run-together", "3:4 words-run-together"};
    QTest::newRow("an iframe's content never shows")
        << QByteArray("<iframe src=a.html>no\nframes</iframe>") << kNothing;
    // The element's content ends at the first end tag, but the filter removes up to the closer
    // beyond it, and so takes the end tag too.
    QTest::newRow("noframes: a comment in it is text")
        << QByteArray("<noframes>a<!-- </noframes> b --></noframes>")
        << QStringList{"1:12 markup-removed"};
    // All that follows the start tag is text, what looks like the end tag included, so the break
    // after those 24 bytes still counts.
    QTest::newRow("plaintext has no end tag")
        << QByteArray("<plaintext>a</plaintext>\nb") << QStringList{"1:25 pre-flattened"};
}

void TestCheck::contentOfElements() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::markupRemoved() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

void TestCheck::excerpts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("excerpt");
    QTest::newRow("the break and its result")
        << QByteArray("<p>that\nare</p>") << QString("<p>that\nare</p> → <p>thatare</p>");
    // The excerpt takes 20 bytes on each side of the break. It also stays within the two lines
    // that the break joins, so nothing of the first line shows.
    QTest::newRow("a few bytes either side, within the two lines")
        << QByteArray(
               "line one\n<p>a long line of text ends here\nand the next one is long too</p>")
        << QString("ne of text ends here\nand the next one is  → "
                   "ne of text ends hereand the next one is ");
    // For a comment that is never closed, the excerpt ends with its line and gives the number of
    // bytes lost instead: six on this line, the break and the y make 8.
    QTest::newRow("never closed") << QByteArray("ab<!-- x\ny")
                                  << QString("<!-- x → (nothing: never closed, the 8 bytes from "
                                             "here to the end go)");
    QTest::newRow("removed whole") << QByteArray("-->") << QString("--> → (nothing)");
    // These letters take two bytes each, apart from the w. Twenty bytes back from the break falls
    // inside a letter, so the excerpt starts at the next whole one, 19 bytes back. Twenty bytes on
    // ends exactly after a letter.
    QTest::newRow("UTF-8 is not cut")
        << QByteArray("<p>żółw żółw żółw żółw\nżółw żółw żółw żółw</p>")
        << QString("łw żółw żółw\nżółw żółw żó → łw żółw żółwżółw żółw żó");
}

void TestCheck::excerpts() {
    QFETCH(QByteArray, text);
    QFETCH(QString, excerpt);
    const auto findings =
        FindChanges({text.constData(), std::size_t(text.size())}, Language::Markup);
    // The text of a row must have exactly one finding, as the excerpt is made from the first.
    QCOMPARE(findings.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(kolvarin::check::ExcerptOf(
                 {text.constData(), std::size_t(text.size())}, findings[0])),
             excerpt);
}

void TestCheck::linesAndColumns_data() {
    AddColumns();
    // CR LF counts as one break and a lone CR as one, so three breaks stand before the last tag.
    // In the next row the same two bytes the other way round count as two.
    QTest::newRow("LF, CR LF, lone CR")
        << QByteArray("<p>\n<p>\r\n<p>\r<p>-->") << QStringList{"4:4 markup-removed"};
    QTest::newRow("LF CR is two breaks")
        << QByteArray("<p>\n\r<p>-->") << QStringList{"3:4 markup-removed"};
    QByteArray many;
    for (int line = 1; line < 1000; ++line) {
        many += "<li>" + QByteArray::number(line) + "</li>\n";
    }
    QTest::newRow("a thousand lines") << many + "xy-->" << QStringList{"1000:3 markup-removed"};
    QTest::newRow("a thousand CR LF lines")
        << QByteArray(many).replace("\n", "\r\n") + "xy-->" << QStringList{"1000:3 markup-removed"};
    // Every byte a break: each counter the count is kept in sees the most it can.
    QTest::newRow("twenty thousand empty lines")
        << QByteArray(20000, '\n') + "xy-->" << QStringList{"20001:3 markup-removed"};
    // The second finding must count on correctly from the first, over a CR LF on the way. The next
    // row does the same with a lone CR among LF breaks.
    QTest::newRow("CR LF lines, a finding at each")
        << QByteArray("<p>a\r\nb</p>\r\n<p>c\r\nd</p>")
        << QStringList{"1:5 words-run-together", "3:5 words-run-together"};
    QTest::newRow("a lone CR between LF lines")
        << QByteArray("<p>a\nb</p>\r<p>c\nd</p>")
        << QStringList{"1:5 words-run-together", "3:5 words-run-together"};
    // Whether the slashes at column 9 hide code depends on what follows the line break, beyond the
    // opener at column 14. The list must still give column 9 first.
    QTest::newRow("findings in text order, whatever the order found")
        << QByteArray("<script>// a <!--[if x]>-->\nfoo()</script>")
        << QStringList{"1:9 code-commented-out", "1:14 markup-removed"};
}

void TestCheck::linesAndColumns() {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, found);
    QCOMPARE(Found(text), found);
}

// The excerpts made during the scan are those made afterwards, for the same findings.
void TestCheck::excerptsMadeWithFindings_data() {
    // Takes over the rows and both columns of the other test. The expected list is not fetched
    // here, so the rows added below leave it empty.
    linesAndColumns_data();
    QTest::newRow("never closed") << QByteArray("ab<!-- x\ny") << QStringList{};
    QTest::newRow("several kinds, one found out of order")
        << QByteArray("<p>a\nb</p><pre>x  y</pre><script>// a <!--[if x]>-->\ny()\n</script>-->")
        << QStringList{};
}

void TestCheck::excerptsMadeWithFindings() {
    QFETCH(QByteArray, text);
    const std::string_view view(text.constData(), std::size_t(text.size()));
    const std::vector<Finding> alone = FindChanges(view, Language::Markup);
    const kolvarin::check::Changes changes =
        kolvarin::check::FindChangesWithExcerpts(view, Language::Markup);
    QCOMPARE(changes.findings.size(), alone.size());
    // Without a finding the loop below would compare nothing, and the row would pass without a
    // test.
    QVERIFY(!alone.empty());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        const Finding& finding = changes.findings[i];
        QCOMPARE(finding.kind, alone[i].kind);
        QCOMPARE(finding.offset, alone[i].offset);
        QCOMPARE(finding.line, alone[i].line);
        QCOMPARE(finding.column, alone[i].column);
        // The excerpt made during the scan is asked for with the finding from the same result; the
        // other is made anew from the text and the finding of the plain scan.
        QCOMPARE(QString::fromStdString(std::string(changes.ExcerptOf(finding))),
                 QString::fromStdString(kolvarin::check::ExcerptOf(view, alone[i])));
    }
}

// An excerpt strips its window by itself, a byte at a time; it must leave what the filter leaves.
// Every text of up to six bytes from the bytes the rules care about, then longer random ones,
// long enough for the vectors of both.
void TestCheck::windowsStripAsTheFilter() {
    const auto filtered = [](const std::string& window) {
        // The output is as long as the window, since stripping only removes bytes or replaces them
        // one for one. The state is new for each window, and the piece is marked as the last,
        // because nothing follows it.
        std::string out(window.size(), '\0');
        kolvarin::StripState state;
        out.resize(kolvarin::StripBytes(window.data(), window.size(), out.data(), state,
                                        kolvarin::Piece::Last)
                       .written);
        return out;
    };
    const auto byItself = [](const std::string& window) {
        std::string out(window.size(), '\0');
        // The call returns the end of what it wrote, so the distance from the start is the length.
        out.resize(
            std::size_t(kolvarin::check::WriteStrippedWindow(window, out.data()) - out.data()));
        return out;
    };
    // Bytes after the window that its vectors may read: "<" then "!", or a space then a space,
    // across its end, must change nothing.
    const auto amongMore = [](const std::string& window, const std::string& more) {
        // The window is the first part of a longer text, and the call is told where that whole
        // text ends. It may read beyond the window but must strip the window alone. The output has
        // 16 bytes to spare.
        const std::string text = window + more;
        std::string out(window.size() + 16, '\0');
        out.resize(std::size_t(
            kolvarin::check::WriteStrippedWindow(std::string_view(text).substr(0, window.size()),
                                                 text.data() + text.size(), out.data()) -
            out.data()));
        return out;
    };
    const std::string alphabet = "<!-> \n\r\ta";
    std::vector<std::string> windows{""};
    // The list grows while it is walked: each text shorter than six bytes adds nine longer ones.
    // That makes 1 + 9 + 81 and so on up to 531441, or 597871 texts in all. The loop uses an index
    // because adding to a vector may move its elements.
    for (std::size_t from = 0; from < windows.size(); ++from) {
        if (windows[from].size() < 6) {
            for (const char c : alphabet) {
                windows.push_back(windows[from] + c);
            }
        }
    }
    // Mostly letters too, for the long runs that are copied without a look at each byte.
    const std::string lettered = alphabet + "bcdefghijklmnopqrstuvwxyz.,;";
    // A fixed seed and plain remainders give the same windows on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string& bytes = i % 2 == 0 ? alphabet : lettered;
        // Lengths run from 0 to 159, so that windows shorter and longer than a vector both occur.
        std::string window(random() % 160, ' ');
        for (char& c : window) {
            c = bytes[random() % bytes.size()];
        }
        windows.push_back(window);
    }
    for (const std::string& window : windows) {
        const std::string expected = filtered(window);
        if (byItself(window) != expected) {
            // Percent encoding makes line breaks, tabs and spaces visible in the message.
            QFAIL("differs on " + QByteArray::fromStdString(window).toPercentEncoding());
        }
        // The first text completes a comment opener when the window ends with its first sign; the
        // second adds a space to one at the window's end. The expected result stays that of the
        // window alone.
        for (const std::string more :
             {"!--x  a-->bcdefghijklmnopq", " -->  <!-- bcdefghijklmnopq"}) {
            if (amongMore(window, more) != expected) {
                QFAIL("differs on " + QByteArray::fromStdString(window).toPercentEncoding() +
                      " before " + QByteArray::fromStdString(more));
            }
        }
    }
}

// Far enough from both ends of the text, an excerpt's window is found by reading many bytes
// together; near them, a byte at a time. Random texts of the bytes that bound a window (line
// breaks, "-->", UTF-8 sequences) give the same excerpt both ways: each spot's excerpt in the
// whole text, and in a cut of it that leaves no more than the window may reach.
void TestCheck::windowsReadTogetherAsAlone() {
    // One sequence is given whole. Another is given as two separate halves, so the texts also hold
    // broken sequences, and a whole one where the halves happen to meet.
    const std::string pieces[] = {"\n",   "\r", "-->", "-", ">",    "\xC5\xBC", "\xC3",
                                  "\xB3", " ",  "a",   "b", "<!--", "  "};
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        while (text.size() < 160) {
            text += pieces[random() % std::size(pieces)];
        }
        // Leaves at least 34 bytes before the spot and 73 from it to the end. In a text of 160
        // bytes the spot lies from 34 to 87.
        const std::size_t spot = 34 + random() % (text.size() - 34 - 72);
        // The spot is 0 to 44 bytes long, so some go past the 40 bytes after which the window no
        // longer follows the spot's end.
        const std::size_t spotEnd = spot + random() % 45;
        std::string whole;
        kolvarin::check::AppendExcerpt(text, spot, spotEnd, whole);
        // The window reaches 20 bytes back, and two before those for a "-->"; 20 on from at most
        // 40 after the spot, and one more for a UTF-8 sequence cut there.
        const std::size_t from = spot - 22;
        // For a spot from 50 to 53 the cut starts at 28 and ends before 74, which is 46 bytes. For
        // one from 50 to 94 the limit of 40 holds, and the cut ends before 111.
        const std::string cut = text.substr(from, std::min(spotEnd, spot + 40) + 21 - from);
        std::string alone;
        // The same spot is given by its place in the cut: with the cut at 28, a spot from 50 to 53
        // becomes 22 to 25.
        kolvarin::check::AppendExcerpt(cut, spot - from, spotEnd - from, alone);
        if (whole != alone) {
            QFAIL("differs at " + QByteArray::number(qulonglong(spot)) + " in " +
                  QByteArray::fromStdString(text).toPercentEncoding());
        }
    }
}

QTEST_GUILESS_MAIN(TestCheck)
#include "tst_check.moc"

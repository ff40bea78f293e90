// What --keep-meaning makes of a page: each row is a small page and the bytes it must become.
// Every row is also stripped one byte at a time, stripped twice, and must not grow.

#include "check/MeaningStrip.h"

#include <QTest>

#include <array>

using kolvarin::check::Flavour;
using kolvarin::check::MeaningStrip;
using kolvarin::check::StripKeepingMeaning;

namespace {

// Passing the length along with the pointer keeps a zero byte in a row from cutting the text
// short.
std::string Strip(const QByteArray& text, Flavour flavour) {
    return StripKeepingMeaning({text.constData(), std::size_t(text.size())}, flavour);
}

// Feeds the text one byte per call, so every decision that needs the bytes around it has to
// survive from one Feed to the next. Its result must equal that of Strip, however the input is cut
// up.
std::string StripByteByByte(const QByteArray& text, Flavour flavour) {
    MeaningStrip strip(flavour);
    std::string out;
    // Feed and Finish are given no size for their output, so this array has to hold the most that
    // one call writes: the byte just fed, and twice kMostHeld on top.
    std::array<char, 1 + 2 * MeaningStrip::kMostHeld> piece{};
    for (const char c : text) {
        // The piece is reused and has no terminator; only the count that Feed returns says how
        // much of it is new.
        out.append(piece.data(), strip.Feed({&c, 1}, piece.data()));
    }
    // Has to come after the last byte: the text may end while something is still undecided, as in
    // the row "a <", and what Finish writes is part of the result.
    out.append(piece.data(), strip.Finish(piece.data()));
    return out;
}

// The two names are the ones Check fetches, so a data function has to call this before it adds a
// row.
void AddColumns() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stripped");
}

// Runs for one row at a time. A failed QCOMPARE returns from here, not from the calling slot,
// which is enough because the slots do nothing after the call.
void Check(Flavour flavour) {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stripped);
    const std::string once = Strip(text, flavour);
    QCOMPARE(QByteArray::fromStdString(once), stripped);
    QCOMPARE(QByteArray::fromStdString(StripByteByByte(text, flavour)), stripped);
    // The second pass starts from the first one's output, so the expected bytes of a row must
    // themselves strip to the same bytes.
    QCOMPARE(QByteArray::fromStdString(Strip(QByteArray::fromStdString(once), flavour)), stripped);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and calls it once per row.
// The slot's body then picks the flavour, so rows for another flavour need a pair of their own.
class TestKeepMeaning : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text() { Check(Flavour::Page); }
    void keptAsTheyAre_data();
    void keptAsTheyAre() { Check(Flavour::Page); }
    void comments_data();
    void comments() { Check(Flavour::Page); }
    void tags_data();
    void tags() { Check(Flavour::Page); }
    void scripts_data();
    void scripts() { Check(Flavour::Page); }
    void styleSheets_data();
    void styleSheets() { Check(Flavour::Page); }
    void styleSheetFiles_data();
    void styleSheetFiles() { Check(Flavour::StyleSheet); }
    void xml_data();
    void xml() { Check(Flavour::Xml); }
    void plainText();
    void flavours();
};

// White space between words shrinks to one character: LF if the run holds a line end, otherwise a
// space. It goes entirely where a browser would not show it.
void TestKeepMeaning::text_data() {
    AddColumns();
    QTest::newRow("words: one space, or one LF")
        << QByteArray("<p>used\n  to  be\tso</p>") << QByteArray("<p>used\nto be so</p>");
    QTest::newRow("CR LF is one LF")
        << QByteArray("<p>a\r\n\r\nb</p>") << QByteArray("<p>a\nb</p>");
    QTest::newRow("form feed is white space")
        << QByteArray("<p>a\f\fb</p>") << QByteArray("<p>a b</p>");
    // Beside a block's tags white space shows nowhere, so even the single LF goes, as does the one
    // at the end of the page.
    QTest::newRow("block boundaries") << QByteArray("<div>\n  <p>\n  text\n  </p>\n</div>\n")
                                      << QByteArray("<div><p>text</p></div>");
    // Links and images stand in a line of text, where a line end shows as a gap; each LF here has
    // to survive.
    QTest::newRow("between inline things it shows")
        << QByteArray("<p><a href=x>a</a>\n<a href=y>b</a>\n<img src=a>\n<img src=b></p>")
        << QByteArray("<p><a href=x>a</a>\n<a href=y>b</a>\n<img src=a>\n<img src=b></p>");
    // The space before <b> already separates the words, so the run after the tag goes. After "two"
    // nothing has been written yet, so " \n " leaves one LF behind </b>.
    QTest::newRow("a space flows through phrasing tags")
        << QByteArray("<p>one <b>\n two</b> \n three</p>")
        << QByteArray("<p>one <b>two</b>\nthree</p>");
    // An image is content between two spaces, so they do not collapse into one as they would
    // across <b>.
    QTest::newRow("but not through images")
        << QByteArray("<p>a <img src=x> b</p>") << QByteArray("<p>a <img src=x> b</p>");
    QTest::newRow("list items that end in text may be inline menus")
        << QByteArray("<ul>\n <li>a |</li>\n <li>b</li>\n</ul>")
        << QByteArray("<ul><li>a |</li>\n<li>b</li></ul>");
    // The same tags come back with different surroundings. After "a |" and "c |" the LF between
    // items stays, after the item ending in </a> it goes; "e " loses its space to the one behind
    // </span>, while "f " keeps its own because "g" follows directly.
    QTest::newRow("a tag met again is decided again by what comes before it")
        << QByteArray("<ul>\n <li>a |</li>\n <li><a href=\"#x\">b</a></li>\n <li>c |</li>\n <li>"
                      "<a href=\"#x\">d</a> </li>\n <li><span class=\"pre\">e </span> <span "
                      "class=\"pre\">f </span>g</li>\n</ul>")
        << QByteArray("<ul><li>a |</li>\n<li><a href=\"#x\">b</a></li><li>c |</li>\n<li><a "
                      "href=\"#x\">d</a></li><li><span class=\"pre\">e</span> <span "
                      "class=\"pre\">f </span>g</li></ul>");
    QTest::newRow("just inside an element, white space flows or shows nowhere")
        << QByteArray("<ul>\n <li>\n  <a href=x>a</a>\n </li>\n <li>\n  b\n </li>\n</ul>")
        << QByteArray("<ul><li><a href=x>a</a></li><li>b</li></ul>");
    QTest::newRow("before an end tag with white space after it")
        << QByteArray("<p><span>a </span> b <span>c </span>d</p>")
        << QByteArray("<p><span>a</span> b <span>c </span>d</p>");
    // A browser puts a quotation mark where <q> begins, so the spaces on its two sides are apart
    // and both show.
    QTest::newRow("a quote mark comes before the space")
        << QByteArray("<p>a <q> b</q></p>") << QByteArray("<p>a <q> b</q></p>");
    // A script shows nothing, so the LFs before and after it would meet on screen; the first is
    // kept and the second dropped.
    QTest::newRow("hidden elements let a space through once")
        << QByteArray("<p>word\n<script>x()</script>\nword</p>")
        << QByteArray("<p>word\n<script>x()</script>word</p>");
    QTest::newRow("head holds no text")
        << QByteArray("<!DOCTYPE html>\n<html>\n <head>\n  <meta charset=utf-8>\n  <title>\n  A  "
                      "title\n </title>\n </head>\n <body>\n  text \n </body>\n</html>\n")
        << QByteArray("<!DOCTYPE html><html><head><meta charset=utf-8><title>A title</title></"
                      "head><body>text</body></html>");
    QTest::newRow("a page without head or body")
        << QByteArray("\n\n  Hello\n  <b>world</b>\n") << QByteArray("Hello\n<b>world</b>");
    // Only a letter, '/', '!' or '?' after '<' starts markup in HTML. Before a space or a digit it
    // is plain text, and the text after it goes on collapsing.
    QTest::newRow("a '<' that is text")
        << QByteArray("<p>a < b  and 1<2</p>") << QByteArray("<p>a < b and 1<2</p>");
    // The input ends while the '<' could still become a tag; the space held before it must not be
    // lost with that question open.
    QTest::newRow("a space before a '<' at the end stays")
        << QByteArray("a <") << QByteArray("a <");
    QTest::newRow("tables") << QByteArray(
                                   "<table>\n <tr>\n  <td> a </td>\n  <td>b</td>\n </tr>\n</table>")
                            << QByteArray("<table><tr><td>a</td><td>b</td></tr></table>");
    // How an unknown element is displayed cannot be told from its name, so the white space outside
    // it is treated as visible.
    QTest::newRow("an unknown element keeps both sides")
        << QByteArray("<p>a <x-y>b</x-y> c</p>") << QByteArray("<p>a <x-y>b</x-y> c</p>");
    // The name has 34 characters and must come out whole, with the space before it, as for other
    // unknown elements.
    QTest::newRow("a long name") << QByteArray("<p>a <abcdefghijklmnopqrstuvwxyz-element>b</p>")
                                 << QByteArray("<p>a <abcdefghijklmnopqrstuvwxyz-element>b</p>");
}

// Most rows give the same bytes for both columns. The others mix a kept part with text that
// collapses, which shows where keeping begins and ends.
void TestKeepMeaning::keptAsTheyAre_data() {
    AddColumns();
    for (const char* element : {"pre", "listing"}) {
        // Tags inside these elements are still tags, but the white space around them shows. Even
        // the comment stays here, although comments in ordinary text go.
        const QByteArray page =
            QByteArray("<") + element + ">\n  a  <b> b\n\n</b>\t<!-- c -->\n</" + element + ">";
        QTest::newRow(element) << page << page;
    }
    // The content of these elements is text to the browser, so <b> opens nothing and <!-- begins
    // no comment; only the element's own end tag counts.
    for (const char* element : {"textarea", "xmp", "iframe"}) {
        const QByteArray page =
            QByteArray("<") + element + ">\n  a  <b> b\n</b><!-- c --></" + element + ">";
        QTest::newRow(element) << page << page;
    }
    // Nothing ends this element, not even its own end tag, so the two spaces before "b" stay as
    // well.
    QTest::newRow("plaintext to the end") << QByteArray("<plaintext>\n a  </plaintext>  b")
                                          << QByteArray("<plaintext>\n a  </plaintext>  b");
    // The inner </pre> closes only the inner element, so the spaces before "c" stay. Collapsing
    // starts again after the second one, where "\n  d  " becomes "d".
    QTest::newRow("nested pre ends at its own end tag")
        << QByteArray("<pre>a  <pre> b </pre>  c</pre>\n  d  <p>")
        << QByteArray("<pre>a  <pre> b </pre>  c</pre>d<p>");
    for (const char* value : {"pre", "pre-wrap", "pre-line", "break-spaces"}) {
        // The property is written in mixed case with a space before the colon, and after another
        // declaration, so a plain search for "white-space:" would miss it. The span inside
        // inherits the setting.
        const QByteArray inside = QByteArray("<div style=\"color: red; White-Space : ") + value +
                                  "\">\n a  <span> b </span>\n</div>";
        QTest::newRow(value) << inside + "\n\n<p>" << inside + "<p>";
    }
    // The value decides, not the mere presence of the property: nowrap stops line breaks but still
    // collapses white space.
    QTest::newRow("white-space: nowrap collapses")
        << QByteArray("<div style='white-space:nowrap'>\n a  b\n</div>")
        << QByteArray("<div style='white-space:nowrap'>a b</div>");
    QTest::newRow("attribute values") << QByteArray("<p title=\"a  b\n c\" data-x='  '>x</p>")
                                      << QByteArray("<p title=\"a  b\n c\" data-x='  '>x</p>");
    // The "?>" inside the PHP string does not end the code, and the LF after "// c" ends that
    // comment. Collapsing takes over only behind the real "?>".
    QTest::newRow("PHP")
        << QByteArray("<p>\n<?php echo \"a  ?>  b\";  // c\n  $x = 1; ?>\n  <?= $y ?>  z</p>")
        << QByteArray("<p><?php echo \"a  ?>  b\";  // c\n  $x = 1; ?>\n<?= $y ?> z</p>");
    // "#[" begins an attribute, not a "#" comment. In a comment the first "?>" would end the code,
    // and the two spaces in "f(  1)" would then shrink to one.
    QTest::newRow("a PHP attribute's string hides a \"?>\"")
        << QByteArray("<?php #[A(\"?>\")] f(  1); ?>")
        << QByteArray("<?php #[A(\"?>\")] f(  1); ?>");
    QTest::newRow("ASP") << QByteArray("<p><%  Response.Write(\"a  b\")  %>  c</p>")
                         << QByteArray("<p><%  Response.Write(\"a  b\")  %> c</p>");
    // White space of the tag around the code shrinks, while the code itself and the whole quoted
    // value stay byte for byte.
    QTest::newRow("PHP in a tag and a value")
        << QByteArray("<a  <?php echo  $a ?>  href=\"<?php echo \"x\"  ?>\">b</a>")
        << QByteArray("<a <?php echo  $a ?> href=\"<?php echo \"x\"  ?>\">b</a>");
}

// Removing a comment can bring its neighbours together, so the rows also cover what the two sides
// become once they touch.
void TestKeepMeaning::comments_data() {
    AddColumns();
    // The spaces on both sides of the first comment become one. The LF inside the second belongs
    // to the comment and must not separate "b" from "c".
    QTest::newRow("a comment goes, its white space meets")
        << QByteArray("<p>a <!-- x --> b<!--\n-->c</p>") << QByteArray("<p>a bc</p>");
    // HTML takes "<!-->" and "<!--->" as complete comments. Read as open ones, they would swallow
    // the text that follows.
    QTest::newRow("empty comments")
        << QByteArray("<p>a<!-->b<!--->c</p>") << QByteArray("<p>abc</p>");
    QTest::newRow("commented-out markup goes")
        << QByteArray("<p>a<!--<div>old</div>-->b</p>") << QByteArray("<p>ab</p>");
    // Old versions of Internet Explorer read them; every other browser reads comments.
    const QByteArray conditional = "<!--[if lt IE 9]><script src=x.js></script><![endif]-->";
    QTest::newRow("conditional comment") << "<head>\n" + conditional + "\n</head>"
                                         << "<head>" + conditional + "</head>";
    QTest::newRow("conditional comment, upper case")
        << QByteArray("<p><!--[IF IE]>a<![ENDIF]--></p>")
        << QByteArray("<p><!--[IF IE]>a<![ENDIF]--></p>");
    // These are two comments with visible text between them; both must stay for the pair to keep
    // working.
    QTest::newRow("downlevel-revealed") << QByteArray("<p><!--[if !IE]><!-->a<!--<![endif]--></p>")
                                        << QByteArray("<p><!--[if !IE]><!-->a<!--<![endif]--></p>");
    // "[i" stops short of "[if", and "[ends]" leaves the word "[endif" after three letters, so
    // both are ordinary comments.
    QTest::newRow("a comment that only begins like one goes")
        << QByteArray("<p>a<!--[i-->b<!--[ends]-->c</p>") << QByteArray("<p>abc</p>");
    QTest::newRow("server-side include")
        << QByteArray("<p><!--#include virtual=\"a.html\" --></p>")
        << QByteArray("<p><!--#include virtual=\"a.html\" --></p>");
    // The server runs the code wherever it stands, so the comment cannot go. Only the white space
    // between "<!--" and the code is dropped.
    QTest::newRow("server code inside a comment keeps it")
        << QByteArray("<p>a<!-- <?php f(); ?> --></p>")
        << QByteArray("<p>a<!--<?php f(); ?> --></p>");
    // Browsers take an unclosed comment as running to the end of the page, so nothing after it was
    // visible.
    QTest::newRow("unclosed comment hides the rest")
        << QByteArray("<p>a<!-- b") << QByteArray("<p>a");
    // Without the comment the text would read "1 <b", and the rest would turn into a <b> tag.
    QTest::newRow("a comment after a '<' of text stays, lest the '<' open a tag")
        << QByteArray("<p>1 <<!-- x -->b</p>") << QByteArray("<p>1 <<!-- x -->b</p>");
    QTest::newRow("white space inside an end tag after white space")
        << QByteArray("<p><span>a </span  > b</span\n x>c</p>")
        << QByteArray("<p><span>a</span> b</span x>c</p>");
    QTest::newRow("doctype stays")
        << QByteArray("<!doctype  html>\n<p>") << QByteArray("<!doctype  html><p>");
}

void TestKeepMeaning::tags_data() {
    AddColumns();
    // A run between attributes becomes one space even where it holds an LF, unlike in text; before
    // '>' it goes altogether.
    QTest::newRow("between name and attributes") << QByteArray("<img\nsrc=\"a.png\"\n\talt=\"b\" >")
                                                 << QByteArray("<img src=\"a.png\" alt=\"b\">");
    QTest::newRow("around '='") << QByteArray("<a href = \"x\" >y</a>")
                                << QByteArray("<a href=\"x\">y</a>");
    // The space is needed: in "href=x/>" the slash would become part of the value.
    QTest::newRow("before '/' after an unquoted value")
        << QByteArray("<a href=x />y</a>") << QByteArray("<a href=x />y</a>");
    QTest::newRow("end tags") << QByteArray("<p>a</p\n>") << QByteArray("<p>a</p>");
    // The slash after "x" stays because it separates the next attribute, which saves the space
    // instead. In "src=a/ >" it belongs to the value, and <x-y/> is no void element.
    QTest::newRow("a slash means nothing on a void element")
        << QByteArray("<p>a<br />b<br/><img src=\"x\" / alt=y><img src=a/ ><x-y/></p>")
        << QByteArray("<p>a<br>b<br><img src=\"x\"/alt=y><img src=a/><x-y/></p>");
    QTest::newRow("a slash on a void element, in tags long enough to be read 16 bytes at a time")
        << QByteArray("<p>one<br />two<input type=\"hidden\" name=\"area\" value=\"x\" />three"
                      "<img src=\"a.png\" alt=\"b\"/><a href=\"index.html\"/>four<p  class=\"a\" "
                      "/>five<br/ ><wbr class=\"x\"/ >six<br>seven</br/></p>")
        << QByteArray("<p>one<br>two<input type=\"hidden\" name=\"area\" value=\"x\">three"
                      "<img src=\"a.png\" alt=\"b\"><a href=\"index.html\"/>four<p class=\"a\""
                      "/>five<br><wbr class=\"x\">six<br>seven</br/></p>");
    // Directly after an unquoted value the slash is part of it, so dropping it would change
    // "images/logo/" into another address.
    QTest::newRow("a slash that ends an unquoted value stays")
        << QByteArray("<p><img src=a/>b<img src=images/logo/>c<img src=\"d\" alt=e/></p>")
        << QByteArray("<p><img src=a/>b<img src=images/logo/>c<img src=\"d\" alt=e/></p>");
    // The slash ends the attribute "d", so "=a" is a separate name. Without the slash "d=a" would
    // give "d" a value.
    QTest::newRow("a slash before '=' keeps it from the attribute before")
        << QByteArray("<meta d  /=a><br/x>") << QByteArray("<meta d/=a><br/x>");
    // In the second tag no name precedes the '=', so it begins one itself. The quotes after it
    // then hold no value, and "c  d" is shortened like other white space in a tag.
    QTest::newRow("a '=' before any attribute name is a name")
        << QByteArray("<p a\n =b>x</p><p =\n 'c  d'>y</p>")
        << QByteArray("<p a=b>x</p><p = 'c d'>y</p>");
    // A tag name runs on to white space, '/' or '>', so this element is called "script<x" and its
    // content is ordinary text.
    QTest::newRow("a name that starts like script is no script")
        << QByteArray("<script<x>\n  a  b</p>") << QByteArray("<script<x>a b</p>");
    QTest::newRow("quotes inside an unquoted value")
        << QByteArray("<p title=a\"b c=\"d\n  e\">x</p>")
        << QByteArray("<p title=a\"b c=\"d\n  e\">x</p>");
    QTest::newRow("'</' and no name is a comment, kept")
        << QByteArray("</ x  y>\n<p>") << QByteArray("</ x  y><p>");
    QTest::newRow("a quote inside a name is no value")
        << QByteArray("<p a\"b  c>x</p>") << QByteArray("<p a\"b c>x</p>");
    QTest::newRow("a '=' right after a value starts a name, and its quote is no value")
        << QByteArray("<meta charset=\"utf-8\"=\"a\n  b\"><p>x</p>")
        << QByteArray("<meta charset=\"utf-8\"=\"a b\"><p>x</p>");
}

// Whether a slash, a quote or a line end can be touched depends on the script code before it, so
// these rows turn on the token that comes first.
void TestKeepMeaning::scripts_data() {
    AddColumns();
    // JavaScript may end a statement at a line end: "a" and "++b" on one line would no longer be
    // two statements. Runs of line ends shrink to one LF, and indentation goes.
    QTest::newRow("line structure stays")
        << QByteArray("<script>\n  var a = 1\n\n  var  b = a\n  ++b\n</script>")
        << QByteArray("<script>var a = 1\nvar b = a\n++b\n</script>");
    // Inside "${ }" the template holds code again, so "g  }" loses a space, while the template's
    // text on both sides keeps its own.
    QTest::newRow("strings, templates, regular expressions")
        << QByteArray("<script>f('a  b', \"c  d\", `e\n  ${ g  } f  `, /x  y/g)</script>")
        << QByteArray("<script>f('a  b', \"c  d\", `e\n  ${ g } f  `, /x  y/g)</script>");
    // After the name "a" a slash divides. Taken as a regular expression it would run to the slash
    // inside the string, leaving "d  e" outside any string to be shortened.
    QTest::newRow("division is no regular expression")
        << QByteArray("<script>x = a / b;  s = \"c / d  e\"</script>")
        << QByteArray("<script>x = a / b; s = \"c / d  e\"</script>");
    // After "if (x)" and "return" a slash begins an expression. Taken as division, the quote
    // inside it would open a string that is not there.
    QTest::newRow("regular expression after return and if (...)")
        << QByteArray("<script>if (x) /a  '/.test(s)\nreturn /b  \"/</script>")
        << QByteArray("<script>if (x) /a  '/.test(s)\nreturn /b  \"/</script>");
    // The comment after "2" spans a line end and counts as one, so an LF replaces it; the one
    // after "3" leaves a single space.
    QTest::newRow("comments go")
        << QByteArray("<script>a = 1 // one  two\nb = 2 /* x\n y */ c = 3 /* z */ d</script>")
        << QByteArray("<script>a = 1\nb = 2\nc = 3 d</script>");
    QTest::newRow("an end tag in a comment ends the script")
        << QByteArray("<script>a // b </script>\n<p>c") << QByteArray("<script>a</script><p>c");
    // The HTML parser looks for the end tag, in any letter case, without knowing about strings.
    // What follows is page text again.
    QTest::newRow("an end tag in a string ends the script")
        << QByteArray("<script>a = '</SCRIPT>  b") << QByteArray("<script>a = '</SCRIPT>b");
    QTest::newRow("other types stay")
        << QByteArray("<script type=\"text/x-handlebars-template\">\n  {{a}}  b\n</script>")
        << QByteArray("<script type=\"text/x-handlebars-template\">\n  {{a}}  b\n</script>");
    QTest::newRow("the first of two types decides, as in a browser")
        << QByteArray(
               "<script type=\"text/x-template\" type=\"text/javascript\">\n  a  b\n</script>")
        << QByteArray(
               "<script type=\"text/x-template\" type=\"text/javascript\">\n  a  b\n</script>");
    QTest::newRow("JSON loses its white space")
        << QByteArray("<script type=\"application/ld+json\">\n { \"a b\" : [ 1, 2 ] }\n</script>")
        << QByteArray("<script type=\"application/ld+json\">{\"a b\":[1,2]}</script>");
    // Closing the gap in "< /script>" or "</scrip t>" would form a real end tag and cut the
    // element short. Until one comes, the text is still JSON, so "a  b" stays a string.
    QTest::newRow("JSON keeps the space that keeps an end tag from forming")
        << QByteArray("<script type=\"application/json\">{\"a\": 1} < /script>\n<p>\"a  b\"</p>"
                      " </scrip t>")
        << QByteArray("<script type=\"application/json\">{\"a\":1}< /script><p>\"a  b\"</p>"
                      "</scrip t>");
    QTest::newRow("module") << QByteArray("<script type=module>\n  import  x  from 'y'\n</script>")
                            << QByteArray("<script type=module>import x from 'y'\n</script>");
    QTest::newRow("server code in a script comment stays")
        << QByteArray("<script>a // <?php f(); ?> b\nc</script>")
        << QByteArray("<script>a //<?php f(); ?> b\nc</script>");
}

void TestKeepMeaning::styleSheets_data() {
    AddColumns();
    // Spaces around ',' and braces go, those around '>' shrink to one, and those around ':' stay,
    // because a colon may also begin a pseudo-class.
    QTest::newRow("rules") << QByteArray(
                                  "<style>\n  a:hover ,  p  >  b {\n  color : red ;\n }\n</style>")
                           << QByteArray("<style>a:hover,p > b{color : red;}</style>");
    // calc() needs white space around '+', and "a :hover" selects something inside a link where
    // "a:hover" selects the link itself.
    QTest::newRow("calc and selectors keep their spaces")
        << QByteArray("<style>p{width:calc(1px  +  2%)} a  :hover{}</style>")
        << QByteArray("<style>p{width:calc(1px + 2%)}a :hover{}</style>");
    QTest::newRow("strings and url()")
        << QByteArray("<style>a{content:\"a  b\";background:url(x  y.png)}</style>")
        << QByteArray("<style>a{content:\"a  b\";background:url(x  y.png)}</style>");
    QTest::newRow("comments go, unless names would join")
        << QByteArray("<style>/* x */ a /* y */ {b:c}  div/**/.x{}</style>")
        << QByteArray("<style>a{b:c}div/**/.x{}</style>");
    QTest::newRow("style attributes stay")
        << QByteArray("<p style=\"a :  b ;\">x</p>") << QByteArray("<p style=\"a :  b ;\">x</p>");
}

void TestKeepMeaning::styleSheetFiles_data() {
    AddColumns();
    QTest::newRow("a sheet") << QByteArray("/* head */\nbody {\n  margin : 0 ;\n}\n")
                             << QByteArray("body{margin : 0;}");
    // The backslash makes the first space part of the class name; the second one separates the two
    // selectors.
    QTest::newRow("an escaped space") << QByteArray(".a\\  .b{}") << QByteArray(".a\\  .b{}");
    // No HTML parser reads a style sheet file, so "</style>" in a string is plain text and the
    // rule after it is still CSS.
    QTest::newRow("no end tag in a file")
        << QByteArray("a{content:\"</style>\"}  b{}") << QByteArray("a{content:\"</style>\"}b{}");
}

void TestKeepMeaning::xml_data() {
    AddColumns();
    // What white space in XML text means is up to the application reading it, so the runs on both
    // sides of the removed comment stay and do not merge.
    QTest::newRow("text stays, tags and comments change")
        << QByteArray(
               "<?xml version=\"1.0\"?>\n<a  x = \"1\" >\n  text  <!-- c -->\n  <b\n/>\n</a>\n")
        << QByteArray("<?xml version=\"1.0\"?>\n<a x=\"1\">\n  text  \n  <b/>\n</a>\n");
    // Only "]]>" ends the section; the "]]" before the space does not, and <b> inside is no tag.
    QTest::newRow("CDATA") << QByteArray("<a><![CDATA[ <b>  ]] ]]>  </a>")
                           << QByteArray("<a><![CDATA[ <b>  ]] ]]>  </a>");
}

void TestKeepMeaning::plainText() {
    const QByteArray text = "a  <!-- b -->\n\n  c";
    QCOMPARE(QByteArray::fromStdString(Strip(text, Flavour::PlainText)), text);
}

// The extension decides, whatever its letter case. A name without a dot, even "css", counts as a
// page.
void TestKeepMeaning::flavours() {
    using kolvarin::check::FlavourOfPath;
    QCOMPARE(FlavourOfPath("a/b.CSS"), Flavour::StyleSheet);
    QCOMPARE(FlavourOfPath("notes.txt"), Flavour::PlainText);
    QCOMPARE(FlavourOfPath("feed.xml"), Flavour::Xml);
    QCOMPARE(FlavourOfPath("index.php"), Flavour::Page);
    QCOMPARE(FlavourOfPath("css"), Flavour::Page);
}

QTEST_GUILESS_MAIN(TestKeepMeaning)
#include "tst_keepmeaning.moc"

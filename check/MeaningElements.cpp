#include "MeaningElements.h"

#include <algorithm>
#include <initializer_list>

namespace kolvarin::check {

namespace {

bool In(const TagName& name, std::initializer_list<TagName> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose boxes never show. The white space on either side of one collapses into one.
bool IsHidden(const TagName& name) {
    return In(name, {TagName::Of("script"), TagName::Of("style"), TagName::Of("template"),
                     TagName::Of("noscript"), TagName::Of("link"), TagName::Of("meta"),
                     TagName::Of("base")});
}

// Inline elements that make no box of their own, and that style sheets rarely turn into one.
// Links and spans are left out: menus make them inline blocks, where a space inside no longer
// flows into the space beside.
bool IsPhrasing(const TagName& name) {
    return In(name, {TagName::Of("b"),      TagName::Of("i"),    TagName::Of("em"),
                     TagName::Of("strong"), TagName::Of("code"), TagName::Of("tt"),
                     TagName::Of("kbd"),    TagName::Of("samp"), TagName::Of("var"),
                     TagName::Of("cite"),   TagName::Of("abbr"), TagName::Of("dfn"),
                     TagName::Of("small"),  TagName::Of("sub"),  TagName::Of("sup"),
                     TagName::Of("u"),      TagName::Of("s"),    TagName::Of("mark"),
                     TagName::Of("q"),      TagName::Of("font"), TagName::Of("time"),
                     TagName::Of("big"),    TagName::Of("strike"), TagName::Of("bdi"),
                     TagName::Of("bdo"),    TagName::Of("data")});
}

} // namespace

Flow FlowOf(const TagName& name) {
    if (IsHidden(name) || IsPhrasing(name)) {
        return Flow::Transparent;
    }
    // List items are blocks by default, but navigation bars commonly set them inline, where the
    // white space between two of them shows.
    if (name == TagName::Of("li")) {
        return Flow::Inline;
    }
    return IsBlockElement(name) ? Flow::Boundary : Flow::Inline;
}

bool IsHeadElement(const TagName& name) {
    return IsHidden(name) ||
           In(name, {TagName::Of("html"), TagName::Of("head"), TagName::Of("title")});
}

bool IsVoidElement(const TagName& name) {
    return In(name, {TagName::Of("area"), TagName::Of("base"), TagName::Of("br"),
                     TagName::Of("col"), TagName::Of("embed"), TagName::Of("hr"),
                     TagName::Of("img"), TagName::Of("input"), TagName::Of("link"),
                     TagName::Of("meta"), TagName::Of("source"), TagName::Of("track"),
                     TagName::Of("wbr"), TagName::Of("param")});
}

bool HoldsRawText(const TagName& name) {
    return In(name, {TagName::Of("textarea"), TagName::Of("xmp"), TagName::Of("iframe"),
                     TagName::Of("noembed"), TagName::Of("noframes")});
}

} // namespace kolvarin::check

#pragma once

// What JavaScript's grammar makes of the tokens read so far, for the two decisions a reader that
// is no parser has to take: whether a '/' starts a regular-expression literal or divides, and
// whether a line break ends a statement. --check and --keep-meaning both feed their tokens here,
// one a whole word at a time, the other a byte at a time, so that they read every script alike.

#include "engine/AsciiBytes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kolvarin::check {

// A byte of a name or number; a '\' starts a Unicode escape inside a name.
constexpr bool IsJsNameByte(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

class JsTokens {
public:
    // A whole name or number.
    void Word(std::string_view word) {
        StartWord();
        const std::size_t kept = std::min(word.size(), word_.size());
        std::copy_n(word.begin(), kept, word_.begin());
        wordLength_ = word.size();
        EndWord();
    }
    // A name or number a byte at a time; EndWord (or any other token) ends it.
    void WordByte(char c) {
        if (!inWord_) {
            StartWord();
        }
        if (wordLength_ < word_.size()) {
            word_[wordLength_] = c;
        }
        ++wordLength_;
    }
    void EndWord() {
        if (!inWord_) {
            return;
        }
        inWord_ = false;
        if (LastWordIs("function")) {
            functionExpression_ = expressionExpected_;
        }
    }

    // A string, template or regular-expression literal that just ended.
    void Literal() {
        EndWord();
        last_ = Last::Literal;
    }

    // "${" in a template literal: an expression follows, up to the '}' that closes no bracket
    // opened after it. False when nested deeper than is followed.
    bool OpenSubstitution() {
        if (substitutions_ == substitutionBraces_.size()) {
            return false;
        }
        substitutionBraces_[substitutions_++] = 0;
        EndWord();
        Other('{');
        return true;
    }
    // Whether a '}' here ends the innermost substitution, and the template literal goes on.
    bool EndsSubstitution() const {
        return substitutions_ > 0 && substitutionBraces_[substitutions_ - 1] == 0;
    }
    void EndSubstitution() { --substitutions_; }

    // Any other byte of code but white space. `joined`: it follows the one before with nothing
    // between, which makes "++" and "--" one token.
    void Punctuator(char c, bool joined) {
        EndWord();
        if (substitutions_ > 0 && (c == '{' || c == '}')) {
            substitutionBraces_[substitutions_ - 1] += c == '{' ? 1 : -1;
        }
        switch (c) {
        case '(':
            Push(LastWordIn({"catch", "for", "if", "switch", "while", "with"}));
            Other(c);
            break;
        case '[':
        case '{':
            // An array or object literal, or the body of a function expression or arrow
            // function: its closing bracket ends an expression, where a line break may end the
            // statement.
            Push(ExpectsExpression() ||
                 (last_ == Last::CloseParen && !lastParenControl_ && functionExpression_));
            functionExpression_ = false;
            Other(c);
            break;
        case ')':
            lastParenControl_ = Pop();
            last_ = Last::CloseParen;
            break;
        case ']':
            Pop();
            last_ = Last::CloseBracket;
            break;
        case '}':
            last_ = Pop() ? Last::CloseBracket : Last::Other;
            lastPunctuator_ = c;
            break;
        case '+':
        case '-':
            if (joined && last_ == Last::Other && lastPunctuator_ == c && stepFollowsOperand_) {
                last_ = Last::Postfix;
            } else {
                stepFollowsOperand_ = EndsExpression();
                Other(c);
            }
            break;
        default:
            Other(c);
            break;
        }
    }

    // Whether a '/' here starts a regular-expression literal: where a value is expected, and
    // after the condition of if, for, while and with. After a value it divides.
    bool RegexMayStart() const {
        switch (last_) {
        case Last::None:
        case Last::Other:
            return true;
        case Last::CloseParen:
            return lastParenControl_;
        case Last::Name:
            return LastWordIn({"case", "delete", "do", "else", "in", "instanceof", "new", "of",
                               "return", "throw", "typeof", "void", "yield", "await"});
        default:
            return false;
        }
    }

    // Whether the last token can end an expression statement, so that a line break ends the
    // statement when the next line could not go on with it.
    bool EndsExpression() const {
        switch (last_) {
        case Last::Name:
            return !LastWordIn({"async",      "await",    "break",    "case",   "class",
                                "const",      "continue", "delete",   "do",     "else",
                                "export",     "extends",  "function", "import", "in",
                                "instanceof", "let",      "new",      "of",     "return",
                                "throw",      "typeof",   "var",      "void",   "yield"});
        case Last::CloseBracket:
        case Last::Literal:
        case Last::Postfix:
            return true;
        case Last::CloseParen:
            return !lastParenControl_;
        default:
            return false;
        }
    }

    // Whether the last token leaves the parser wanting a value: after an operator, an opening
    // bracket or a comma, or a word such as return; not after ';', '{', '}', nor at the start.
    bool ExpectsExpression() const {
        if (last_ == Last::Name) {
            return LastWordIn({"return", "typeof", "void", "delete", "new", "throw", "case", "in",
                               "of", "yield", "await", "instanceof"});
        }
        if (last_ != Last::Other) {
            return false;
        }
        const char c = lastPunctuator_;
        // Not ':' either: a block follows a label or a case as often as a value follows a key.
        return c != 0 && c != ';' && c != '{' && c != '}' && c != ')' && c != ']' && c != ':';
    }

    // After these a line break ends the statement whatever follows.
    bool EndsAtLineBreak() const { return LastWordIn({"break", "continue", "return", "throw"}); }

    // Whether the last token is a name or number, which a following one would run into.
    bool LastIsWord() const { return last_ == Last::Name; }

private:
    // A number is a Name whose first byte is a digit.
    enum class Last : std::uint8_t {
        None,
        Name,
        CloseParen,
        CloseBracket,
        Literal,
        Postfix,
        Other
    };

    void StartWord() {
        expressionExpected_ = ExpectsExpression();
        inWord_ = true;
        wordLength_ = 0;
        last_ = Last::Name;
    }
    bool LastWordIs(std::string_view word) const {
        return wordLength_ == word.size() && std::string_view(word_.data(), wordLength_) == word;
    }
    bool LastWordIn(std::initializer_list<std::string_view> words) const {
        if (last_ != Last::Name || wordLength_ > word_.size() || IsNumber()) {
            return false;
        }
        const std::string_view word(word_.data(), wordLength_);
        return std::find(words.begin(), words.end(), word) != words.end();
    }
    // Its first byte is kept however long it is.
    bool IsNumber() const { return wordLength_ > 0 && word_[0] >= '0' && word_[0] <= '9'; }
    void Other(char c) {
        last_ = Last::Other;
        lastPunctuator_ = c;
    }
    void Push(bool flag) { brackets_ = (brackets_ << 1U) | (flag ? 1U : 0U); }
    bool Pop() {
        const bool flag = (brackets_ & 1U) != 0;
        brackets_ >>= 1U;
        return flag;
    }

    Last last_ = Last::None;
    char lastPunctuator_ = 0;
    bool inWord_ = false;
    bool lastParenControl_ = false;   // the last ')' closed "if (", "for (", "while (" and such
    bool functionExpression_ = false; // "function" stood where an expression goes
    bool expressionExpected_ = false; // at the last word: the token before wanted a value
    bool stepFollowsOperand_ = false; // the last '+' or '-' came after a value: a second is "++"
    std::array<char, 12> word_{};     // the last word's first bytes
    std::size_t wordLength_ = 0;
    // One bit for each open bracket, innermost lowest: whether its closing one ends a control
    // statement's condition (a parenthesis) or an expression (the others).
    std::uint64_t brackets_ = 0;
    // For each open "${" of a template literal, innermost last: the braces opened inside it.
    std::array<std::uint16_t, 16> substitutionBraces_{};
    std::size_t substitutions_ = 0;
};

} // namespace kolvarin::check

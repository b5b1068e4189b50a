// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/spokenwords.hpp"

#include <array>
#include <utility>

namespace calvenor {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

struct Sign {
    std::string_view text;
    std::string_view word;
    // Said with the number or bracket after it, as one word ("根号5").
    bool prefix = false;
    // Stands for a value: a "-" after it is a subtraction.
    bool operand = false;
};

// Signs other than "+" and "-", whose word depends on what stands before them.
constexpr std::array<Sign, 14> signs{{
    {"√", "根号", true},
    {"∛", "立方根", true},
    {"/", "除以"},
    {"·", "乘"},
    {"×", "乘"},
    {"*", "乘"},
    {"(", "左括号"},
    {")", "右括号", false, true},
    {"π", "派", false, true},
    {"=", "等于"},
    {"≈", "约等于"},
    {",", "逗号"},
    {"²", "的平方", false, true},
    {"³", "的立方", false, true},
}};
constexpr std::array<std::string_view, 3> minusSigns{"-", "\u2212", "\uFF0D"};

// The words of letter runs; any other run ("X1", "a") is said as it is written.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> functions{
    {{"cos", "余弦"}, {"arccos", "反余弦"}, {"sin", "正弦"}, {"arcsin", "反正弦"}}};

class Speech {
public:
    // A word apart from its neighbours; after a prefix a number joins it ("负1.5", "根号5").
    void word(std::string_view w, bool prefix = false, bool operand = false, bool number = false) {
        if (m_spaceNext && m_out.back() != ' ' && !(m_prefixBefore && number)) m_out += ' ';
        m_out += w;
        m_prefixBefore = prefix;
        m_spaceNext = true;
        m_afterOperand = operand;
    }
    void number(std::string_view digits) { word(digits, false, true, true); }
    // Text kept as it is; a word or number after it is set apart only by the text's own spaces.
    void verbatim(std::string_view t) {
        if (m_spaceNext && t != " " && t.size() == 1) m_out += ' ';
        m_out += t;
        m_prefixBefore = false;
        m_spaceNext = false;
        // Forms and values hold no spaces: any other text ends an expression.
        m_afterOperand = false;
    }
    bool afterOperand() const { return m_afterOperand; }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
    bool m_prefixBefore = false;
    bool m_spaceNext = false;
    bool m_afterOperand = false;
};

// The exponent of a number text ("E-07" at `text`), its length 0 where there is none.
std::size_t exponentLength(std::string_view text) {
    if (text.empty() || (text[0] != 'E' && text[0] != 'e')) return 0;
    std::size_t n = 1;
    if (n < text.size() && (text[n] == '+' || text[n] == '-')) ++n;
    const std::size_t digits = n;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n > digits ? n : 0;
}

// "E-07" as "乘 10 的 负7 次方".
void sayExponent(Speech& speech, std::string_view exponent) {
    exponent.remove_prefix(1);
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) exponent.remove_prefix(1);
    while (exponent.size() > 1 && exponent.front() == '0')
        exponent.remove_prefix(1);
    speech.word("乘");
    speech.number("10");
    speech.word("的");
    if (negative) speech.word("负", true);
    speech.number(exponent);
    speech.word("次方", false, true);
}

} // namespace

std::string spokenWords(std::string_view text) {
    Speech speech;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const char c = rest.front();
        if (isDigit(c) || (c == '.' && rest.size() > 1 && isDigit(rest[1]))) {
            std::size_t n = 0;
            while (n < rest.size() && (isDigit(rest[n]) || rest[n] == '.'))
                ++n;
            speech.number(rest.substr(0, n));
            if (const std::size_t e = exponentLength(rest.substr(n))) {
                sayExponent(speech, rest.substr(n, e));
                n += e;
            }
            i += n;
            continue;
        }
        if (isLetter(c)) {
            std::size_t n = 0;
            while (n < rest.size() && isLetter(rest[n]))
                ++n;
            const std::string_view run = rest.substr(0, n);
            bool function = false;
            for (const auto& [name, word] : functions)
                if (run == name) {
                    speech.word(word);
                    function = true;
                }
            if (!function) {
                // A name with its number ("X1") stays one word.
                while (n < rest.size() && isDigit(rest[n]))
                    ++n;
                speech.word(rest.substr(0, n), false, true);
            }
            i += n;
            continue;
        }
        std::size_t minus = 0;
        for (std::string_view m : minusSigns)
            if (rest.starts_with(m)) minus = m.size();
        if (minus || c == '+') {
            const bool binary = speech.afterOperand();
            if (minus)
                speech.word(binary ? "减" : "负", !binary);
            else
                speech.word(binary ? "加" : "正", !binary);
            i += minus ? minus : 1;
            continue;
        }
        if (c == ';') { // between results
            speech.verbatim("；");
            ++i;
            continue;
        }
        bool sign = false;
        for (const Sign& s : signs)
            if (rest.starts_with(s.text)) {
                speech.word(s.word, s.prefix, s.operand);
                i += s.text.size();
                sign = true;
                break;
            }
        if (sign) continue;
        // One UTF-8 character as it stands.
        std::size_t n = 1;
        while (n < rest.size() && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
            ++n;
        speech.verbatim(rest.substr(0, n));
        i += n;
    }
    return speech.take();
}

} // namespace calvenor

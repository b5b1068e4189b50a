// Coefficient text → value: the keypad grammar agrees with an independent check, and the value of a
// keypad text is the correctly rounded double (the C library's strtod), overflow giving ±infinity.
#include "common/coefficient.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool keypadForm(const std::string& t) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.')
            ++points;
        else if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return points <= 1;
}

[[noreturn]] void fail(const std::string& text, const char* why, double got, double want) {
    std::fprintf(stderr, "coefficientValue(\"%s\"): %s (got %.17g, expected %.17g)\n", text.c_str(), why, got,
                 want);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (calvenor::isKeypadText(text) != keypadForm(text))
        fail(text, "isKeypadText disagrees with the keypad grammar", 0, 0);
    const double got = calvenor::coefficientValue(text);
    if (!keypadForm(text)) return 0; // must only not crash
    std::setlocale(LC_NUMERIC, "C");
    const bool negative = !text.empty() && text[0] == '-';
    const std::string body = text.substr(negative ? 1 : 0);
    double want = 0;
    if (body.find_first_of("0123456789") != std::string::npos) want = std::strtod(body.c_str(), nullptr);
    if (negative) want = -want;
    if (std::isnan(got)) fail(text, "NaN", got, want);
    if (got != want) fail(text, "not the correctly rounded value", got, want);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The exact forms on random keypad texts (a leading 'c' makes the equation a cubic): every form claimed is
// proved right by the independent checker — an exact root, in lowest terms, that rounds to its field's
// text — no "虚根" field has a real one, and the 30-digit value agrees with the solver's at 30 digits.
// Behind every "虚根" field: its complex value at 15 and 30 digits is proved correctly rounded, and its
// complex form, where one is claimed, right for that value, with the same 30-digit value. The cubic's
// closed forms (cube roots, cosines) are read by the independent evaluator: no longer than the limit, a
// root of the typed polynomial to 100 digits, and rounding to the field's root at 15 and 30 digits.
#include "cubic/cubicexact.hpp"
#include "exact/radicalform.hpp"
#include "entry/resultforms.hpp"
#include "fuzz_solvers.hpp"
#include "keypadinput.hpp"
#include "quadratic/quadraticexact.hpp"
#include "support/complexcheck.hpp"
#include "support/exactcheck.hpp"
#include "support/formeval.hpp"

#include <array>
#include <vector>

namespace {

// A closed form: within the length limit, and its value right at 15 and at 30 digits.
template <class Fault>
void checkClosedForm(const Fault& fault, const std::vector<std::string>& c, const std::string& value,
                     const std::string& precise, const std::string& form) {
    if (!calvenor::check::isClosedForm(form)) return;
    if (calvenor::textLength(form) > calvenor::maxFormLength) fault("a form longer than the limit: " + form);
    if (const std::string why = calvenor::check::checkFormValue(form, value, precise, c); !why.empty()) fault(why);
}

template <std::size_t N>
void checkForms(const char* what, const std::vector<std::string>& c, const std::array<std::string, N>& shown,
                const std::array<std::string, N>& precise, const std::array<calvenor::RootForm, N>& forms) {
    const auto fault = [&](const std::string& why) {
        if constexpr (N == 2)
            calvenor::fuzz::reportSolverFault(what, {c[0], c[1], c[2]}, {shown[0], shown[1]}, why);
        else
            calvenor::fuzz::reportSolverFault(what, {c[0], c[1], c[2], c[3]}, {shown[0], shown[1], shown[2]},
                                              why);
    };
    for (std::size_t i = 0; i < N; ++i) {
        const calvenor::RootForm& f = forms[i];
        if (f.exact.empty()) continue;
        if (shown[i] == calvenor::complexRootText) fault("an exact form for a complex root: " + f.exact);
        if (const std::string why = calvenor::check::checkExactForm(c, shown[i], f.exact); !why.empty())
            fault("X" + std::to_string(i + 1) + ": " + why);
        if (f.precise != precise[i])
            fault("X" + std::to_string(i + 1) + " to 30 digits: " + f.precise + " against " + precise[i]);
        checkClosedForm(fault, c, shown[i], precise[i], f.exact);
    }
}

// The complex roots behind the "虚根" fields: values (15 and 30 digits) and forms, the one with positive
// imaginary part first.
template <std::size_t N>
void checkComplex(const char* what, const std::vector<std::string>& c, const std::array<std::string, N>& shown,
                  const std::array<std::string, N>& values, const std::array<std::string, N>& precise,
                  const std::array<calvenor::RootForm, N>& forms) {
    const auto fault = [&](const std::string& why) {
        if constexpr (N == 2)
            calvenor::fuzz::reportSolverFault(what, {c[0], c[1], c[2]}, {values[0], values[1]}, why);
        else
            calvenor::fuzz::reportSolverFault(what, {c[0], c[1], c[2], c[3]}, {values[0], values[1], values[2]},
                                              why);
    };
    bool upper = true;
    for (std::size_t i = 0; i < N; ++i) {
        const std::string x = "X" + std::to_string(i + 1);
        if (shown[i] != calvenor::complexRootText) {
            if (!values[i].empty() || !precise[i].empty() || !forms[i].exact.empty())
                fault(x + " is real but has a complex value or form");
            continue;
        }
        for (const auto& [value, digits] : {std::pair{&values[i], calvenor::significantDigits},
                                            std::pair{&precise[i], calvenor::preciseDigits}})
            if (const std::string why = calvenor::check::checkComplexValue(c, *value, digits, upper); !why.empty())
                fault(x + ": " + why);
        const calvenor::RootForm& f = forms[i];
        if (!f.exact.empty()) {
            if (const std::string why = calvenor::check::checkComplexForm(c, values[i], f.exact); !why.empty())
                fault(x + ": " + why);
            if (f.precise != precise[i]) fault(x + " to 30 digits: " + f.precise + " against " + precise[i]);
            checkClosedForm(fault, c, values[i], precise[i], f.exact);
        }
        upper = false;
    }
}


// A solution's field texts, complex values (empty for real roots) and forms, as the fields offer them.
template <std::size_t N> struct Fields {
    std::array<std::string, N> texts, values;
    // The forms of the real roots, of the non-real ones.
    std::array<calvenor::RootForm, N> forms, complexForms;
};

template <std::size_t N> Fields<N> fieldsOf(const std::array<calvenor::RootValue, N>& roots) {
    Fields<N> out;
    for (std::size_t i = 0; i < N; ++i) {
        out.texts[i] = roots[i].text();
        if (!roots[i].empty() && !roots[i].isReal()) out.values[i] = roots[i].valueText();
        if (const calvenor::ProvenForm* f = roots[i].form())
            (roots[i].isReal() ? out.forms : out.complexForms)[i] = {f->text(), f->preciseText(), f->preciseIsExact()};
    }
    return out;
}

template <std::size_t N, class Solution>
void check(const char* forms, const char* complex, const std::vector<std::string>& t, const Solution& s,
           const Solution& p) {
    const Fields<N> shown = fieldsOf(s.roots), precise = fieldsOf(p.roots);
    checkForms<N>(forms, t, shown.texts, precise.texts, shown.forms);
    checkComplex<N>(complex, t, shown.texts, shown.values, precise.values, shown.complexForms);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const bool cubic = size > 0 && data[0] == 'c';
    const auto t = calvenor::fuzz::keypadTexts(data, size, cubic ? 4 : 3);
    if (cubic) {
        calvenor::CubicSolution s = calvenor::solveCubic(t[0], t[1], t[2], t[3]);
        calvenor::proveCubicForms(s);
        check<3>("cubicRootForms", "cubicComplexForms", t, s,
                 calvenor::solveCubic(t[0], t[1], t[2], t[3], calvenor::preciseDigits));
    } else {
        calvenor::QuadraticSolution s = calvenor::solveQuadratic(t[0], t[1], t[2]);
        calvenor::proveQuadraticForms(s);
        check<2>("quadraticRootForms", "quadraticComplexForms", t, s,
                 calvenor::solveQuadratic(t[0], t[1], t[2], calvenor::preciseDigits));
    }
    return 0;
}

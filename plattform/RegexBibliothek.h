#pragma once

// PCRE2, loaded the first time a regular expression is built. The helper waits for work most of
// its life without one; mapped at start, the library would take resident memory for nothing.
// Only the regular expression wrapper includes this header; the entry points keep PCRE2's names
// (its header maps each to the name of the 8-bit library).

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace orvane::plattform {

struct RegexBibliothek {
    // Loaded once per process and kept; NichtUnterstuetzt when PCRE2 is not on this system or
    // lacks an entry point (a failed load is tried again by the next call).
    static const RegexBibliothek& Geladen();

    decltype(&::pcre2_code_free) pcre2_code_free = nullptr;
    decltype(&::pcre2_compile) pcre2_compile = nullptr;
    decltype(&::pcre2_get_error_message) pcre2_get_error_message = nullptr;
    decltype(&::pcre2_get_ovector_count) pcre2_get_ovector_count = nullptr;
    decltype(&::pcre2_get_ovector_pointer) pcre2_get_ovector_pointer = nullptr;
    decltype(&::pcre2_jit_compile) pcre2_jit_compile = nullptr;
    decltype(&::pcre2_jit_stack_assign) pcre2_jit_stack_assign = nullptr;
    decltype(&::pcre2_jit_stack_create) pcre2_jit_stack_create = nullptr;
    decltype(&::pcre2_jit_stack_free) pcre2_jit_stack_free = nullptr;
    decltype(&::pcre2_match) pcre2_match = nullptr;
    decltype(&::pcre2_match_context_create) pcre2_match_context_create = nullptr;
    decltype(&::pcre2_match_context_free) pcre2_match_context_free = nullptr;
    decltype(&::pcre2_match_data_create_from_pattern) pcre2_match_data_create_from_pattern = nullptr;
    decltype(&::pcre2_match_data_free) pcre2_match_data_free = nullptr;
    decltype(&::pcre2_pattern_info) pcre2_pattern_info = nullptr;
    decltype(&::pcre2_set_match_limit) pcre2_set_match_limit = nullptr;
};

}  // namespace orvane::plattform

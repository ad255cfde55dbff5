#include "plattform/RegexBibliothek.h"

#include "plattform/Bibliothek.h"

namespace orvane::plattform {

namespace {

// The 8-bit library of PCRE2 10 has kept soname 0 throughout.
constexpr const char* Name = "libpcre2-8.so.0";

struct Geladene {
    Bibliothek Lib;
    RegexBibliothek Einsprung;
};

Geladene Lade() {
    try {
        Geladene g{Bibliothek::Lade(Name), {}};
        auto& e = g.Einsprung;
        g.Lib.Hole(e.pcre2_code_free, "pcre2_code_free_8");
        g.Lib.Hole(e.pcre2_compile, "pcre2_compile_8");
        g.Lib.Hole(e.pcre2_get_error_message, "pcre2_get_error_message_8");
        g.Lib.Hole(e.pcre2_get_ovector_count, "pcre2_get_ovector_count_8");
        g.Lib.Hole(e.pcre2_get_ovector_pointer, "pcre2_get_ovector_pointer_8");
        g.Lib.Hole(e.pcre2_jit_compile, "pcre2_jit_compile_8");
        g.Lib.Hole(e.pcre2_jit_stack_assign, "pcre2_jit_stack_assign_8");
        g.Lib.Hole(e.pcre2_jit_stack_create, "pcre2_jit_stack_create_8");
        g.Lib.Hole(e.pcre2_jit_stack_free, "pcre2_jit_stack_free_8");
        g.Lib.Hole(e.pcre2_match, "pcre2_match_8");
        g.Lib.Hole(e.pcre2_match_context_create, "pcre2_match_context_create_8");
        g.Lib.Hole(e.pcre2_match_context_free, "pcre2_match_context_free_8");
        g.Lib.Hole(e.pcre2_match_data_create_from_pattern, "pcre2_match_data_create_from_pattern_8");
        g.Lib.Hole(e.pcre2_match_data_free, "pcre2_match_data_free_8");
        g.Lib.Hole(e.pcre2_pattern_info, "pcre2_pattern_info_8");
        g.Lib.Hole(e.pcre2_set_match_limit, "pcre2_set_match_limit_8");
        return g;
    } catch (const Fehler& f) {
        throw NichtUnterstuetzt(std::string("Reguläre Ausdrücke lassen sich nicht anwenden: ") + f.what());
    }
}

}  // namespace

const RegexBibliothek& RegexBibliothek::Geladen() {
    // An initialisation that throws leaves the pointer unset, so the next call loads again. The
    // library is never unloaded: patterns held in statics and the threads' JIT stacks are freed
    // through it until the process has gone.
    static const Geladene* const geladen = new Geladene(Lade());
    return geladen->Einsprung;
}

}  // namespace orvane::plattform

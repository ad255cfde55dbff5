/*
 * Fills a table of libarchive function pointers on first use and hands every caller the same
 * table. Geladen takes a lock, runs Lade if no earlier call has succeeded, and returns a reference
 * into a static object. Lade opens the shared library and resolves the pointers by name, so
 * callers get a table in which each of these lookups succeeded, or an exception. Handle and
 * pointers are stored together because the addresses are valid only while the library stays open.
 */
#include "plattform/ArchivBibliothek.h"

#include <mutex>
#include <optional>

#include "plattform/Bibliothek.h"

namespace orvane::plattform {

namespace {

// libarchive 3 has kept soname 13 throughout.
constexpr const char* Name = "libarchive.so.13";

// Moving this hands over the library handle and copies the plain pointers, so addresses resolved
// before the move stay good after it.
struct Geladene {
    Bibliothek Lib;
    ArchivBibliothek Einsprung;
};

Geladene Lade() {
    try {
        Geladene g{Bibliothek::Lade(Name), {}};
        auto& e = g.Einsprung;
        // Hole casts the address to the type of the field it is given, and the compiler cannot
        // check that the string names the same function: a mismatched pair would load and go wrong
        // only when called. A field added to the table needs its own line here, or it stays null.
        g.Lib.Hole(e.archive_entry_filetype, "archive_entry_filetype");
        g.Lib.Hole(e.archive_entry_free, "archive_entry_free");
        g.Lib.Hole(e.archive_entry_hardlink, "archive_entry_hardlink");
        g.Lib.Hole(e.archive_entry_hardlink_utf8, "archive_entry_hardlink_utf8");
        g.Lib.Hole(e.archive_entry_new, "archive_entry_new");
        g.Lib.Hole(e.archive_entry_pathname, "archive_entry_pathname");
        g.Lib.Hole(e.archive_entry_pathname_utf8, "archive_entry_pathname_utf8");
        g.Lib.Hole(e.archive_entry_perm, "archive_entry_perm");
        g.Lib.Hole(e.archive_entry_set_filetype, "archive_entry_set_filetype");
        g.Lib.Hole(e.archive_entry_set_mtime, "archive_entry_set_mtime");
        g.Lib.Hole(e.archive_entry_set_pathname_utf8, "archive_entry_set_pathname_utf8");
        g.Lib.Hole(e.archive_entry_set_perm, "archive_entry_set_perm");
        g.Lib.Hole(e.archive_entry_set_size, "archive_entry_set_size");
        g.Lib.Hole(e.archive_entry_set_symlink_utf8, "archive_entry_set_symlink_utf8");
        g.Lib.Hole(e.archive_entry_size, "archive_entry_size");
        g.Lib.Hole(e.archive_entry_size_is_set, "archive_entry_size_is_set");
        g.Lib.Hole(e.archive_entry_symlink, "archive_entry_symlink");
        g.Lib.Hole(e.archive_entry_symlink_utf8, "archive_entry_symlink_utf8");
        g.Lib.Hole(e.archive_error_string, "archive_error_string");
        g.Lib.Hole(e.archive_read_data, "archive_read_data");
        g.Lib.Hole(e.archive_read_free, "archive_read_free");
        g.Lib.Hole(e.archive_read_new, "archive_read_new");
        g.Lib.Hole(e.archive_read_next_header, "archive_read_next_header");
        g.Lib.Hole(e.archive_read_open, "archive_read_open");
        g.Lib.Hole(e.archive_read_open_filename, "archive_read_open_filename");
        g.Lib.Hole(e.archive_read_open_memory, "archive_read_open_memory");
        g.Lib.Hole(e.archive_read_support_filter_gzip, "archive_read_support_filter_gzip");
        g.Lib.Hole(e.archive_read_support_format_tar, "archive_read_support_format_tar");
        g.Lib.Hole(e.archive_read_support_format_zip, "archive_read_support_format_zip");
        g.Lib.Hole(e.archive_set_error, "archive_set_error");
        g.Lib.Hole(e.archive_write_add_filter_gzip, "archive_write_add_filter_gzip");
        g.Lib.Hole(e.archive_write_close, "archive_write_close");
        g.Lib.Hole(e.archive_write_data, "archive_write_data");
        g.Lib.Hole(e.archive_write_free, "archive_write_free");
        g.Lib.Hole(e.archive_write_header, "archive_write_header");
        g.Lib.Hole(e.archive_write_new, "archive_write_new");
        g.Lib.Hole(e.archive_write_open, "archive_write_open");
        g.Lib.Hole(e.archive_write_set_bytes_per_block, "archive_write_set_bytes_per_block");
        g.Lib.Hole(e.archive_write_set_format_option, "archive_write_set_format_option");
        g.Lib.Hole(e.archive_write_set_format_pax_restricted, "archive_write_set_format_pax_restricted");
        g.Lib.Hole(e.archive_write_set_format_zip, "archive_write_set_format_zip");
        return g;
    } catch (const Fehler& f) {
        // The base class is caught so that a missing library, a wrong file format and a missing
        // entry point all end in one type; f.what() keeps the detail. Unwinding has already
        // destroyed `g` and closed the library.
        throw NichtUnterstuetzt(std::string("Archive lassen sich nicht bearbeiten: ") + f.what());
    }
}

}  // namespace

const ArchivBibliothek& ArchivBibliothek::Geladen() {
    // A failed load is tried again by the next call: the library may have been installed since.
    static std::mutex mutex;
    static std::optional<Geladene> geladen;
    // Held during the load as well, so a second thread arriving meanwhile waits and then finds the
    // finished table.
    std::lock_guard sperre(mutex);
    // If Lade throws, emplace is not reached and `geladen` stays empty, which is what lets the
    // next call try again.
    if (!geladen) geladen.emplace(Lade());
    // Usable after the lock is released, since a filled `geladen` is not reset or replaced.
    return geladen->Einsprung;
}

}  // namespace orvane::plattform

#pragma once

// libarchive, loaded the first time an archive is read or written. A helper that waits for work
// never touches an archive, and libarchive brings its own libraries along (XML, ICU, three
// compressors): loaded at start they would take resident memory for nothing. Only the archive
// wrapper includes this header; the entry points keep libarchive's names.

#include <archive.h>
#include <archive_entry.h>

namespace orvane::plattform {

struct ArchivBibliothek {
    // Loaded once per process and kept; NichtUnterstuetzt when libarchive is not on this system
    // or lacks an entry point.
    static const ArchivBibliothek& Geladen();

    decltype(&::archive_entry_filetype) archive_entry_filetype = nullptr;
    decltype(&::archive_entry_free) archive_entry_free = nullptr;
    decltype(&::archive_entry_hardlink) archive_entry_hardlink = nullptr;
    decltype(&::archive_entry_hardlink_utf8) archive_entry_hardlink_utf8 = nullptr;
    decltype(&::archive_entry_new) archive_entry_new = nullptr;
    decltype(&::archive_entry_pathname) archive_entry_pathname = nullptr;
    decltype(&::archive_entry_pathname_utf8) archive_entry_pathname_utf8 = nullptr;
    decltype(&::archive_entry_perm) archive_entry_perm = nullptr;
    decltype(&::archive_entry_set_filetype) archive_entry_set_filetype = nullptr;
    decltype(&::archive_entry_set_mtime) archive_entry_set_mtime = nullptr;
    decltype(&::archive_entry_set_pathname_utf8) archive_entry_set_pathname_utf8 = nullptr;
    decltype(&::archive_entry_set_perm) archive_entry_set_perm = nullptr;
    decltype(&::archive_entry_set_size) archive_entry_set_size = nullptr;
    decltype(&::archive_entry_set_symlink_utf8) archive_entry_set_symlink_utf8 = nullptr;
    decltype(&::archive_entry_size) archive_entry_size = nullptr;
    decltype(&::archive_entry_size_is_set) archive_entry_size_is_set = nullptr;
    decltype(&::archive_entry_symlink) archive_entry_symlink = nullptr;
    decltype(&::archive_entry_symlink_utf8) archive_entry_symlink_utf8 = nullptr;
    decltype(&::archive_error_string) archive_error_string = nullptr;
    decltype(&::archive_read_data) archive_read_data = nullptr;
    decltype(&::archive_read_free) archive_read_free = nullptr;
    decltype(&::archive_read_new) archive_read_new = nullptr;
    decltype(&::archive_read_next_header) archive_read_next_header = nullptr;
    decltype(&::archive_read_open) archive_read_open = nullptr;
    decltype(&::archive_read_open_filename) archive_read_open_filename = nullptr;
    decltype(&::archive_read_open_memory) archive_read_open_memory = nullptr;
    decltype(&::archive_read_support_filter_gzip) archive_read_support_filter_gzip = nullptr;
    decltype(&::archive_read_support_format_tar) archive_read_support_format_tar = nullptr;
    decltype(&::archive_read_support_format_zip) archive_read_support_format_zip = nullptr;
    decltype(&::archive_set_error) archive_set_error = nullptr;
    decltype(&::archive_write_add_filter_gzip) archive_write_add_filter_gzip = nullptr;
    decltype(&::archive_write_close) archive_write_close = nullptr;
    decltype(&::archive_write_data) archive_write_data = nullptr;
    decltype(&::archive_write_free) archive_write_free = nullptr;
    decltype(&::archive_write_header) archive_write_header = nullptr;
    decltype(&::archive_write_new) archive_write_new = nullptr;
    decltype(&::archive_write_open) archive_write_open = nullptr;
    decltype(&::archive_write_set_bytes_per_block) archive_write_set_bytes_per_block = nullptr;
    decltype(&::archive_write_set_format_option) archive_write_set_format_option = nullptr;
    decltype(&::archive_write_set_format_pax_restricted) archive_write_set_format_pax_restricted = nullptr;
    decltype(&::archive_write_set_format_zip) archive_write_set_format_zip = nullptr;
};

}  // namespace orvane::plattform

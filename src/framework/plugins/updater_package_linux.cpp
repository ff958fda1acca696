/*
 * Extracts one named executable from an in-memory ZIP archive through a table of libzip functions
 * that is looked up at run time. Each extraction first fills that table, and a library that cannot
 * be used becomes an ordinary failure text. The deleters and the error record carry a pointer or
 * reference to the table, so it has to outlive them all. The path then runs from source to archive
 * to entry, with the size, encryption, checksum and file type tested on the way.
 */
#include "framework/plugins/updater_package.h"

#include <zip.h>

#include <memory>
#include <variant>

#include "platform/library_on_demand.h"

namespace balcora::framework::updater {
namespace {

// The functions of libzip that reading a package calls. libzip is opened when the first package
// is (see library_on_demand.h): it brings OpenSSL's library, which the program would otherwise map
// at start-up.
struct Zip {
  // Each member takes its type from libzip's header, so calls through the table are checked
  // against the real signatures. The operand of decltype is not evaluated, so naming a function
  // here does not make the program link to it.
  decltype(&::zip_source_buffer_create) source_buffer_create;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_open_from_source) open_from_source;
  decltype(&::zip_discard) discard;
  decltype(&::zip_name_locate) name_locate;
  decltype(&::zip_stat_init) stat_init;
  decltype(&::zip_stat_index) stat_index;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) read_entry;
  decltype(&::zip_fclose) close_entry;
  decltype(&::zip_strerror) archive_error;
  decltype(&::zip_file_strerror) entry_error;
  decltype(&::zip_error_init) error_init;
  decltype(&::zip_error_fini) error_fini;
  decltype(&::zip_error_strerror) error_strerror;
};

// Returns either the filled table or the text of the failure, and the caller tells them apart by
// the variant's type.
std::variant<Zip, std::string> open_zip() {
  // The name carries the library's ABI number, so a libzip with another soname is not what gets
  // asked for.
  platform::LibraryOnDemand library("libzip.so.4");
  const Zip zip{
      BALCORA_LIBRARY_FUNCTION(library, zip_source_buffer_create), BALCORA_LIBRARY_FUNCTION(library, zip_source_free),
      BALCORA_LIBRARY_FUNCTION(library, zip_open_from_source),     BALCORA_LIBRARY_FUNCTION(library, zip_discard),
      BALCORA_LIBRARY_FUNCTION(library, zip_name_locate),          BALCORA_LIBRARY_FUNCTION(library, zip_stat_init),
      BALCORA_LIBRARY_FUNCTION(library, zip_stat_index),           BALCORA_LIBRARY_FUNCTION(library, zip_fopen_index),
      BALCORA_LIBRARY_FUNCTION(library, zip_fread),                BALCORA_LIBRARY_FUNCTION(library, zip_fclose),
      BALCORA_LIBRARY_FUNCTION(library, zip_strerror),             BALCORA_LIBRARY_FUNCTION(library, zip_file_strerror),
      BALCORA_LIBRARY_FUNCTION(library, zip_error_init),           BALCORA_LIBRARY_FUNCTION(library, zip_error_fini),
      BALCORA_LIBRARY_FUNCTION(library, zip_error_strerror),
  };
  // Asked once, after all the lookups and before the table is handed out, so no caller sees a
  // table from a library that reported an error.
  if (!library.ok()) return "the update package cannot be read: " + library.error();
  return zip;
}

struct ArchiveCloser {
  // A deleter with a member is no longer default-constructible, so each unique_ptr below must be
  // given its deleter explicitly. The pointer refers to the table in extract_executable and owns
  // nothing.
  const Zip* zip;
  void operator()(zip_t* archive) const { zip->discard(archive); }
};
struct EntryCloser {
  const Zip* zip;
  void operator()(zip_file_t* entry) const { zip->close_entry(entry); }
};
struct SourceFreer {
  const Zip* zip;
  void operator()(zip_source_t* source) const { zip->source_free(source); }
};
// libzip's error record lives on the stack and owns a message string.
struct ZipError {
  // A reference to the caller's table, needed again in the destructor to release the message.
  const Zip& zip;
  zip_error_t value;
  explicit ZipError(const Zip& library) : zip(library) { zip.error_init(&value); }
  ~ZipError() { zip.error_fini(&value); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  const char* text() { return zip.error_strerror(&value); }
};

using Out = Result<std::string>;

}  // namespace

std::string_view package_platform() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#elif defined(__i386__)
  return "linux-i686";
#elif defined(__arm__)
  return "linux-armv7";
#else
#error "no update platform name for this processor"
#endif
}

Result<std::string> extract_executable(std::string_view archive_bytes, std::string_view executable_name) {
  // This local holds the table that every object below points into. It is declared first so that
  // it is destroyed last, after the entry, archive, source and error record have made their
  // closing calls through it.
  auto opened = open_zip();
  if (auto* why = std::get_if<std::string>(&opened)) return Out::failure(*why);
  const Zip& zip = std::get<Zip>(opened);
  ZipError error(zip);
  // The source refers to the caller's bytes without owning them, as the 0 says, so archive_bytes
  // must not change or go away during the call.
  std::unique_ptr<zip_source_t, SourceFreer> source(
      zip.source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error.value), SourceFreer{&zip});
  if (!source) return Out::failure(std::string("the update package cannot be read: ") + error.text());
  // If opening fails, libzip leaves the source with the caller, and the unique_ptr above frees it
  // on the early return.
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip.open_from_source(source.get(), ZIP_RDONLY, &error.value),
                                                ArchiveCloser{&zip});
  if (!archive) {
    return Out::failure(std::string("the update package is not a ZIP archive: ") + error.text());
  }
  // Released only now that the archive exists. Discarding the archive frees the source, so a
  // second owner would free it again.
  source.release();  // the archive owns its source from here on

  // libzip expects a terminated C string, which a string_view does not promise.
  const std::string name(executable_name);
  // Flags 0 ask for an exact, case-sensitive match of the whole path: "bin/app" does not answer to
  // "app".
  const zip_int64_t index = zip.name_locate(archive.get(), name.c_str(), 0);
  if (index < 0) return Out::failure("the update package holds no " + name);
  zip_stat_t stat;
  zip.stat_init(&stat);
  // The size must be marked valid as well, because the limit, the buffer and the read loop below
  // all depend on it.
  if (zip.stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    return Out::failure("the update package's " + name + " cannot be read: " + zip.archive_error(archive.get()));
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    return Out::failure("the update package's " + name + " is encrypted");
  }
  // Stands ahead of the allocation, so a claimed size above 512 MiB is refused before any memory
  // is set aside for it.
  if (stat.size > max_executable_bytes) return Out::failure("the update package's " + name + " is too large");

  // Declared after the archive, so it is closed first; an entry must not be used once its archive
  // is gone.
  std::unique_ptr<zip_file_t, EntryCloser> entry(zip.fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0),
                                                 EntryCloser{&zip});
  if (!entry) return Out::failure("the update package's " + name + " cannot be read: " + zip.archive_error(archive.get()));
  std::string contents(static_cast<std::size_t>(stat.size), '\0');
  std::size_t filled = 0;
  // Reads until the recorded size is reached, since a single call may return fewer bytes. A size
  // of 0 skips the loop and fails at the ELF test.
  while (filled < contents.size()) {
    const zip_int64_t got = zip.read_entry(entry.get(), contents.data() + filled, contents.size() - filled);
    if (got < 0) {
      return Out::failure("the update package's " + name + " is damaged: " + zip.entry_error(entry.get()));
    }
    // A 0 here means the data ended early. Without this return the loop would make no progress and
    // never finish.
    if (got == 0) return Out::failure("the update package's " + name + " is shorter than its entry says");
    filled += static_cast<std::size_t>(got);
  }
  // Reading past the end makes libzip compare the entry's checksum.
  char probe;
  // A result of 1 would mean data beyond the recorded size, a negative one a failed read or
  // checksum; both refuse the package.
  if (zip.read_entry(entry.get(), &probe, 1) != 0) {
    return Out::failure("the update package's " + name + " is damaged: " + zip.entry_error(entry.get()));
  }
  // The literal is split because a hexadecimal escape takes every hex digit after it, and the E of
  // ELF is one.
  if (contents.compare(0, 4,
                       "\x7f"
                       "ELF") != 0) {
    return Out::failure("the update package's " + name + " is not a Linux program");
  }
  return Out::success(std::move(contents));
}

}  // namespace balcora::framework::updater

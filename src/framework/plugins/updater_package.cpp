/*
 * Pulls one named executable out of a ZIP archive held in memory, calling libzip directly, and
 * names the platform this build belongs to. The extraction wraps the bytes in a source, opens an
 * archive on it, checks the entry's recorded facts, then reads the entry whole and tests its
 * checksum and its first bytes. Every failure returns a text for the user, and the three deleter
 * types release whatever was open by then. No file is written: the caller receives the contents as
 * a string.
 */
#include "framework/plugins/updater_package.h"

#include <zip.h>

#include <memory>

namespace balcora::framework::updater {
namespace {

struct ArchiveCloser {
  // Discarding closes the archive without writing changes, which suits one opened read-only, and
  // it also frees the source the archive took over.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct SourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
// libzip's error record lives on the stack and owns a message string.
struct ZipError {
  // The functions that create the source and open the archive report here, because no archive
  // exists yet that could hold their error. Copying is deleted since two copies would both
  // finalise the same message.
  zip_error_t value;
  ZipError() { zip_error_init(&value); }
  ~ZipError() { zip_error_fini(&value); }
  ZipError(const ZipError&) = delete;
  ZipError& operator=(const ZipError&) = delete;
  const char* text() { return zip_error_strerror(&value); }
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
  ZipError error;
  // The 0 tells libzip not to free the buffer. It reads straight from archive_bytes, so the
  // caller's memory must stay valid until this function returns.
  std::unique_ptr<zip_source_t, SourceFreer> source(
      zip_source_buffer_create(archive_bytes.data(), archive_bytes.size(), 0, &error.value));
  if (!source) return Out::failure(std::string("the update package cannot be read: ") + error.text());
  std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source.get(), ZIP_RDONLY, &error.value));
  if (!archive) {
    return Out::failure(std::string("the update package is not a ZIP archive: ") + error.text());
  }
  // Opening takes ownership only when it succeeds. Before this point the unique_ptr must free the
  // source; keeping it afterwards would free it twice.
  source.release();  // the archive owns its source from here on

  const std::string name(executable_name);
  // With flags 0 the match is case-sensitive and covers the full entry path, so an executable
  // inside a folder of the archive is not found.
  const zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), 0);
  if (index < 0) return Out::failure("the update package holds no " + name);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    return Out::failure("the update package's " + name + " cannot be read: " + zip_strerror(archive.get()));
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
    return Out::failure("the update package's " + name + " is encrypted");
  }
  // Tested before the buffer is allocated, so the size an entry claims cannot demand more than 512
  // MiB. Exactly 536870912 bytes still passes.
  if (stat.size > max_executable_bytes) return Out::failure("the update package's " + name + " is too large");

  std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (!entry) return Out::failure("the update package's " + name + " cannot be read: " + zip_strerror(archive.get()));
  std::string contents(static_cast<std::size_t>(stat.size), '\0');
  std::size_t filled = 0;
  while (filled < contents.size()) {
    // One read may deliver less than asked. For a 10-byte entry whose first read gives 6, the next
    // asks for 4 bytes at offset 6.
    const zip_int64_t got = zip_fread(entry.get(), contents.data() + filled, contents.size() - filled);
    if (got < 0) {
      return Out::failure("the update package's " + name + " is damaged: " + zip_file_strerror(entry.get()));
    }
    if (got == 0) return Out::failure("the update package's " + name + " is shorter than its entry says");
    filled += static_cast<std::size_t>(got);
  }
  // Reading past the end makes libzip compare the entry's checksum.
  char probe;
  // Only 0 is a proper end: 1 means the entry holds more than its recorded size, and a negative
  // result is a read or checksum error.
  if (zip_fread(entry.get(), &probe, 1) != 0) {
    return Out::failure("the update package's " + name + " is damaged: " + zip_file_strerror(entry.get()));
  }
  // Contents shorter than four bytes, even empty ones, compare unequal and are refused here too.
  if (contents.compare(0, 4,
                       "\x7f"
                       "ELF") != 0) {
    return Out::failure("the update package's " + name + " is not a Linux program");
  }
  return Out::success(std::move(contents));
}

}  // namespace balcora::framework::updater

// The package's zip, made in memory with libzip: deflated entries in the
// order given, each with one fixed time (1980-01-01 00:00, the first a zip
// can say) and the mode of a plain readable file, so that two runs give the
// same bytes.
#include <zip.h>

#include "scorm/package.hpp"

namespace scorm {

namespace {

constexpr zip_uint16_t kDosTime = 0;                           // 00:00:00
constexpr zip_uint16_t kDosDate = (0u << 9) | (1u << 5) | 1u;  // 1980-01-01
constexpr zip_uint32_t kFileMode = 0100644u;                    // a regular file, rw-r--r--

std::string Reason(zip_error_t* failure) { return zip_error_strerror(failure); }

// Adds the entry; false with the reason.
bool Add(zip_t* archive, const Entry& entry, std::string& reason) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (source == nullptr) {
        reason = Reason(zip_get_error(archive));
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        reason = Reason(zip_get_error(archive));
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kFileMode << 16) != 0) {
        reason = Reason(zip_get_error(archive));
        return false;
    }
    return true;
}

// The bytes that the closed archive left in its buffer.
bool TakeBytes(zip_source_t* buffer, std::string& zip, std::string& reason) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(buffer) != 0) {
        reason = Reason(zip_source_error(buffer));
        return false;
    }
    bool taken = zip_source_stat(buffer, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
    if (taken) {
        zip.resize(static_cast<std::size_t>(stat.size));
        taken = zip_source_read(buffer, zip.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
    }
    if (!taken) reason = Reason(zip_source_error(buffer));
    zip_source_close(buffer);
    return taken;
}

}  // namespace

bool Zip(std::span<const Entry> entries, std::string& zip, std::string& error) {
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &failure);
    zip_t* archive = buffer == nullptr ? nullptr : zip_open_from_source(buffer, ZIP_TRUNCATE, &failure);
    if (archive == nullptr) {
        error = "cannot make the package's zip: " + Reason(&failure);
        if (buffer != nullptr) zip_source_free(buffer);
        zip_error_fini(&failure);
        return false;
    }
    zip_error_fini(&failure);
    zip_source_keep(buffer);  // the bytes are read from it after the archive is closed
    std::string reason;
    bool made = true;
    for (const Entry& entry : entries) {
        if (!Add(archive, entry, reason)) {
            made = false;
            break;
        }
    }
    if (!made) {
        zip_discard(archive);
    } else if (zip_close(archive) != 0) {
        reason = Reason(zip_get_error(archive));
        zip_discard(archive);
        made = false;
    }
    if (made) made = TakeBytes(buffer, zip, reason);
    zip_source_free(buffer);
    if (!made) error = "cannot make the package's zip: " + reason;
    return made;
}

}  // namespace scorm

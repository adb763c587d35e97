# cmake -DFILE=<file> -DDIGEST=<digest file> -P WriteDigest.cmake
# Writes the SHA-256 of FILE to DIGEST in the form sha256sum writes and checks:
# 64 hex digits, two blanks, the file's name, a line end.
file(SHA256 "${FILE}" _digest)
get_filename_component(_name "${FILE}" NAME)
file(WRITE "${DIGEST}" "${_digest}  ${_name}\n")

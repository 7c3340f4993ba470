# The Debian package, made from the install rules by `cpack -G DEB` in the
# build folder.
find_program(GZIP_PROGRAM gzip REQUIRED)

# Debian wants a copyright file and, for a package without a Debian revision,
# a changelog compressed with gzip -9n under /usr/share/doc/<package>.
string(TIMESTAMP BYTELOOM_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(doc_dir ${CMAKE_BINARY_DIR}/package-doc)
configure_file(data/package/copyright.in ${doc_dir}/copyright @ONLY)
configure_file(data/package/changelog.in ${doc_dir}/changelog @ONLY)
add_custom_command(
  OUTPUT ${doc_dir}/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nfk ${doc_dir}/changelog
  DEPENDS ${doc_dir}/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${doc_dir}/byteloom.1.gz
  COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/data/byteloom.1 > ${doc_dir}/byteloom.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/data/byteloom.1)
add_custom_target(byteloom_package_doc ALL DEPENDS ${doc_dir}/changelog.gz ${doc_dir}/byteloom.1.gz)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/byteloom)
install(FILES ${doc_dir}/byteloom.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME byteloom)
set(CPACK_PACKAGE_VENDOR "${BYTELOOM_MAKER_NAME}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hex editor for any file")
set(CPACK_PACKAGE_CONTACT "${BYTELOOM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BYTELOOM_MAKER_WEB}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BYTELOOM_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis line comes from the summary above; CPack indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Byteloom opens any file and shows it as offset, hexadecimal and text
columns. Bytes can be overwritten or inserted by typing hex digits or
text, deleted, cut, copied as text, as a hex string or as a C array, and
pasted. It searches for and replaces byte patterns and text, jumps to
offsets, undoes and redoes every change and marks the bytes changed since
the last save. A data inspector decodes the bytes at the cursor as
integers, floating-point numbers, a bit pattern, a character, a UTF-8
code point and a Unix time.")
# Installed folders and files get the modes Debian expects, whatever the
# umask of the machine that builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

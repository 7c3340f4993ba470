# The application's icon files are drawn at build time by the same code that
# paints the emblem in the About box, into a folder laid out as the hicolor
# icon theme, and installed from there.
set(BYTELOOM_ICON_SIZES 16 24 32 48 64 128 256)
set(BYTELOOM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

add_executable(byteloom_emblem_icons src/tools/EmblemIcons.cpp)
target_link_libraries(byteloom_emblem_icons PRIVATE byteloom_ui)

set(icon_files ${BYTELOOM_ICON_DIR}/scalable/apps/byteloom.svg)
foreach(size IN LISTS BYTELOOM_ICON_SIZES)
  list(APPEND icon_files ${BYTELOOM_ICON_DIR}/${size}x${size}/apps/byteloom.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:byteloom_emblem_icons> ${BYTELOOM_ICON_DIR} ${BYTELOOM_ICON_SIZES}
  DEPENDS byteloom_emblem_icons
  COMMENT "Drawing the application icons"
  VERBATIM)
add_custom_target(byteloom_icons ALL DEPENDS ${icon_files})

install(DIRECTORY ${BYTELOOM_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

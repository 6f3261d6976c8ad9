# The translations: po/LANG.po compiled by msgfmt into generated-assets/locale/LANG/LC_MESSAGES/lumorisle.mo,
# beside the other assets, where the game's catalogue finds them.
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED) # Debian's gettext package
file(GLOB _po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
set(_mo_files)
foreach(po IN LISTS _po_files)
  get_filename_component(lang ${po} NAME_WE)
  set(mo ${LUMORISLE_GENERATED_ASSET_DIR}/locale/${lang}/LC_MESSAGES/lumorisle.mo)
  # --check refuses a catalogue with a broken header or plural rule; the build then stops.
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMORISLE_GENERATED_ASSET_DIR}/locale/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT_EXECUTABLE} --check -o ${mo} ${po}
    DEPENDS ${po}
    COMMENT "Compiling the ${lang} translation")
  list(APPEND _mo_files ${mo})
endforeach()
add_custom_target(translations ALL DEPENDS ${_mo_files})

# The assets folder is used in place from the source tree; the programs find it through
# LUMORISLE_ASSET_DIR (overridable at run time by --assets or $LUMORISLE_ASSETS).
set(LUMORISLE_ASSET_DIR ${CMAKE_SOURCE_DIR}/assets)
# Generated assets (sounds, music) are written under the build tree.
set(LUMORISLE_GENERATED_ASSET_DIR ${CMAKE_BINARY_DIR}/generated-assets)

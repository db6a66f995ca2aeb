# The text renderer's font: a subset of a CJK font, made at build time and compiled in.
# Found beside this file, so other projects that build the engine (the fuzz targets) find it too.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/FontSubset.cmake")
kf_add_font_subset(kf_engine)

# The text renderer's font: a subset of a CJK font, made at build time and compiled in.
include("${PROJECT_SOURCE_DIR}/cmake/FontSubset.cmake")
kf_add_font_subset(kf_engine)

# kf_add_font_subset(<target>): builds the game's font at build time and compiles it into
# <target> as Engine::EmbeddedFontData().
#
#   1. collect_text_characters.py gathers the characters the game can show (design data,
#      string literals of the sources, ASCII) into chars.txt, rewritten only on a change;
#   2. fontTools' subsetter (pyftsubset) cuts WenQuanYi Micro Hei, a CJK font with Latin
#      letters, down to those characters;
#   3. embed_binary.py turns the subset into a C++ source.
# Steps 2 and 3 run again only when the character set changes.
function(kf_add_font_subset target)
  set(candidates /usr/bin/python3 python3)
  set(KF_FONT_PYTHON "")
  foreach(candidate ${candidates})
    find_program(found_python NAMES ${candidate} NO_CACHE NO_CMAKE_FIND_ROOT_PATH)
    if(found_python)
      execute_process(COMMAND ${found_python} -c "import fontTools.subset" RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
      if(missing EQUAL 0)
        set(KF_FONT_PYTHON ${found_python})
        break()
      endif()
    endif()
    unset(found_python)
  endforeach()
  if(NOT KF_FONT_PYTHON)
    message(FATAL_ERROR "No python3 with fontTools for the font subset: run scripts/setup (it installs python3-fonttools).")
  endif()
  find_file(KF_FONT_SOURCE NAMES wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT KF_FONT_SOURCE)
    message(FATAL_ERROR "The game's font (wqy-microhei.ttc) is missing: run scripts/setup (it installs fonts-wqy-microhei).")
  endif()

  set(out "${CMAKE_BINARY_DIR}/generated/font")
  file(MAKE_DIRECTORY "${out}")
  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  set(source_dirs engine game content app sdk web)
  set(scanned "")
  set(dir_args "")
  foreach(dir ${source_dirs})
    if(EXISTS "${root}/${dir}")
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${root}/${dir}/*.h" "${root}/${dir}/*.cpp")
      list(APPEND scanned ${found})
      list(APPEND dir_args --source-dir "${root}/${dir}")
    endif()
  endforeach()
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${root}/content/data/*.json")
  set(collect "${root}/scripts/lib/collect_text_characters.py")
  set(embed "${root}/scripts/lib/embed_binary.py")

  add_custom_command(
    OUTPUT "${out}/chars.txt"
    COMMAND ${KF_FONT_PYTHON} "${collect}" --out "${out}/chars.txt" --json-dir "${root}/content/data" ${dir_args}
    DEPENDS "${collect}" ${scanned} ${data_files}
    COMMENT "Collecting the characters of the game's texts"
    VERBATIM)
  add_custom_command(
    OUTPUT "${out}/GameFont.ttf"
    COMMAND ${KF_FONT_PYTHON} -m fontTools.subset "${KF_FONT_SOURCE}" --font-number=0 --text-file=${out}/chars.txt
            --output-file=${out}/GameFont.ttf --no-hinting --desubroutinize --layout-features=kern --name-IDs=1,2
            --notdef-outline --no-recalc-timestamp
    DEPENDS "${out}/chars.txt"
    COMMENT "Subsetting the game's font"
    VERBATIM)
  add_custom_command(
    OUTPUT "${out}/GameFont.cpp"
    COMMAND ${KF_FONT_PYTHON} "${embed}" --in "${out}/GameFont.ttf" --out "${out}/GameFont.cpp"
            --function Engine::EmbeddedFontData --header engine/draw/text/EmbeddedFont.h
    DEPENDS "${out}/GameFont.ttf" "${embed}"
    COMMENT "Embedding the game's font"
    VERBATIM)
  target_sources(${target} PRIVATE "${out}/GameFont.cpp")
endfunction()

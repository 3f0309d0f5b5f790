# zel_em_lotes(<out> <name> <root> <mode> <sources...>): a program's or a library's files
# compiled a few at a time.
#
# A compile is mostly Qt's (and in a test, GoogleTest's) headers: three quarters of a test
# file's. Compiled eight to a unit, the headers are read once for the eight. <mode> says how a
# file goes into its unit:
#
# TESTES: each test file inside a namespace of its own, so that the helpers each file keeps to
# itself (anonymous namespaces, file statics, using-directives) never meet another file's: a name
# two files share stays two names, and an overload of one file is never chosen for a call of
# another. The files' own includes are taken out before the namespaces, at the unit's top (each
# header guards itself, so the include inside the namespace then adds nothing). A file stays a
# compile of its own when it needs the global namespace or the build's other steps: a Qt class of
# its own (moc), a specialisation, an operator or a printer found by argument lookup, a main, a
# conditional include; so do files not named test_*.cpp (a program's root, its helpers).
#
# FONTES: each source as it stands, one after the other. A file whose names leak into the next
# stays alone: a using-directive at file scope, a Qt class of its own, or a compile setting of
# its own. Two files that keep a helper of the same name each are a redefinition the compiler
# refuses, so that the clash is mended, not chosen between.
#
# Either way each file's macros are undefined after it. <out> receives the units and the files
# compiled alone (headers and forms included, for moc and uic). The units are written under the
# build folder and name the files by their path below <root>, which must be on the include path:
# a checkout in another folder writes the same units, and the compiler cache serves it.
#
# An edit of a file in a unit runs the configuration again (the units follow its includes and
# macros); ZEL_LOTES=OFF compiles each file alone, for a long session of edits to a few files.
set(ZEL_LOTE_TAMANHO 8 CACHE STRING "Source files compiled in one unit")

function(zel_em_lotes out nome raiz modo)
  set(sozinhos)
  set(juntos)
  foreach(f ${ARGN})
    get_filename_component(base "${f}" NAME)
    if(modo STREQUAL "FONTES")
      set(sozinho FALSE)
      if(NOT base MATCHES "\\.cpp$")
        set(sozinho TRUE)
      else()
        get_source_file_property(definicoes "${f}" COMPILE_DEFINITIONS)
        file(READ "${f}" texto)
        if(definicoes OR texto MATCHES "(^|\n)[ \t]*using[ \t]+namespace[ \t]|Q_OBJECT|Q_GADGET|\\.moc\"")
          set(sozinho TRUE)
        endif()
      endif()
      if(sozinho)
        list(APPEND sozinhos "${f}")
      else()
        list(APPEND juntos "${f}")
      endif()
      continue()
    endif()
    if(NOT base MATCHES "^test_.*\\.cpp$")
      list(APPEND sozinhos "${f}")
      continue()
    endif()
    file(READ "${f}" texto)
    if(texto MATCHES "Q_OBJECT|Q_GADGET|\\.moc\"|Q_DECLARE_METATYPE|template[ \t\r\n]*<>|PrintTo|operator[ \t]*(==|!=|<<|<|\\(\\))|extern \"C\"|[ \t\n]main[ \t]*\\(|namespace[ \t]+(std|testing|QTest)[ \t\r\n]*\\{|\n[ \t]*#[ \t]*if")
      list(APPEND sozinhos "${f}")
    else()
      list(APPEND juntos "${f}")
    endif()
  endforeach()

  set(unidades)
  list(LENGTH juntos total)
  set(inicio 0)
  set(n 0)
  while(inicio LESS total)
    math(EXPR n "${n} + 1")
    list(SUBLIST juntos ${inicio} ${ZEL_LOTE_TAMANHO} lote)
    math(EXPR inicio "${inicio} + ${ZEL_LOTE_TAMANHO}")
    set(topo "")
    set(corpo "")
    set(vistos)
    foreach(f ${lote})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${f}")
      get_filename_component(pasta "${f}" DIRECTORY)
      file(RELATIVE_PATH rel "${raiz}" "${f}")
      if(modo STREQUAL "FONTES")
        string(APPEND corpo "#include \"${rel}\"\n")
      endif()
      set(inclusoes)
      if(modo STREQUAL "TESTES")
        file(STRINGS "${f}" inclusoes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      endif()
      foreach(linha ${inclusoes})
        string(STRIP "${linha}" linha)
        set(nome_h "")
        if(linha MATCHES "\"([^\"]+)\"")
          set(nome_h "${CMAKE_MATCH_1}")
        endif()
        if(nome_h AND EXISTS "${pasta}/${nome_h}")
          # Beside the file: named from the root, as the unit lives elsewhere.
          file(RELATIVE_PATH h "${raiz}" "${pasta}/${nome_h}")
          set(linha "#include \"${h}\"")
        endif()
        if(NOT linha IN_LIST vistos)
          list(APPEND vistos "${linha}")
          string(APPEND topo "${linha}\n")
        endif()
      endforeach()
      if(modo STREQUAL "TESTES")
        string(MAKE_C_IDENTIFIER "${rel}" id)
        string(APPEND corpo "\nnamespace zel_lote_${id} {\n#include \"${rel}\"\n}  // namespace zel_lote_${id}\n")
      endif()
      file(STRINGS "${f}" definicoes REGEX "^[ \t]*#[ \t]*define[ \t]+[A-Za-z_]")
      foreach(linha ${definicoes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" macro "${linha}")
        string(APPEND corpo "#undef ${macro}\n")
      endforeach()
    endforeach()
    set(unidade "${CMAKE_CURRENT_BINARY_DIR}/lotes/${nome}_${n}.cpp")
    # Written only when it changed, so that a configuration run rebuilds nothing by itself.
    file(CONFIGURE OUTPUT "${unidade}"
         CONTENT "// ${nome}: files compiled as one unit (cmake/Lotes.cmake).\n${topo}${corpo}" @ONLY)
    # A class of a file's anonymous namespace as a base or member of a class of the file, which
    # GCC warns of outside the main file only: within a unit each file is an included one.
    set_source_files_properties("${unidade}" PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    list(APPEND unidades "${unidade}")
  endwhile()
  set(${out} ${unidades} ${sozinhos} PARENT_SCOPE)
endfunction()

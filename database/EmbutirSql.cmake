# Writes a C++ source whose functions return the text of SQL files.
# cmake -DSAIDA=<file.cpp> -DESQUEMA=<a.sql|b.sql> -DDEMO=<c.sql> -P EmbutirSql.cmake
string(REPLACE "|" ";" ESQUEMA "${ESQUEMA}")
string(REPLACE "|" ";" DEMO "${DEMO}")
function(_junta out)
  set(txt "")
  foreach(f ${ARGN})
    file(READ "${f}" parte)
    string(APPEND txt "${parte}\n")
  endforeach()
  if(txt MATCHES "\\)kelto_sql\"")
    message(FATAL_ERROR "SQL text holds the raw-string delimiter")
  endif()
  set(${out} "${txt}" PARENT_SCOPE)
endfunction()
_junta(esquema ${ESQUEMA})
_junta(demo ${DEMO})
file(WRITE "${SAIDA}.tmp"
"// Generated from database/schema and database/demo; do not edit.\n"
"#include \"database/Scripts.h\"\n\n"
"namespace kelto::db {\n\n"
"QString ScriptEsquema() {\n    return QString::fromUtf8(R\"kelto_sql(${esquema})kelto_sql\");\n}\n\n"
"QString ScriptDemo() {\n    return QString::fromUtf8(R\"kelto_sql(${demo})kelto_sql\");\n}\n\n"
"}  // namespace kelto::db\n")
file(COPY_FILE "${SAIDA}.tmp" "${SAIDA}" ONLY_IF_DIFFERENT)
file(REMOVE "${SAIDA}.tmp")

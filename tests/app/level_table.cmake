# Joins the rows the level script tests left in DIR into DIR/table.txt and
# prints it: level, stars won, time left, time limit. A level with no row did
# not run.
file(GLOB rows ${DIR}/level*.row)
list(SORT rows)
set(table "level  stars  time left (s)  time limit (s)\n")
foreach(r ${rows})
  file(READ ${r} line)
  string(APPEND table "${line}")
endforeach()
list(LENGTH rows n)
string(APPEND table "${n} levels played\n")
file(WRITE ${DIR}/table.txt "${table}")
message("${table}")

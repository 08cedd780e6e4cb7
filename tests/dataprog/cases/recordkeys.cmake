# Each key that leaves the record shown, pressed while an edit of it is not
# yet stored, stores it before it moves: the edit is in the data base
# afterwards, and the key lands on the well it should, on its first field.
# Tab and Down leave from the last and lowest field (Remark), Up from the
# top row (Location), Shift+Tab from the first field, so the edit is made
# one field on and the first Shift+Tab only commits it.
#
# key(s) pressed | well edited | Tabs from Location | field | well landed on
set(rows
  "Tab|W-02|12|Remark|W-03"
  "Shift+Tab Shift+Tab|W-03|0|Location|W-02"
  "Up|W-04|0|Location|W-03"
  "Down|W-05|12|Remark|W-06"
  "PgUp|W-06|0|Location|W-05"
  "PgDn|W-07|0|Location|W-08"
  "Ctrl+Home|W-08|0|Location|W-01"
  "Ctrl+End|W-09|0|Location|W-12"
)

set(script "menu 104\nfile @WELLS@\nexpect \"Number of records in  @WELLS@ \\n12\"\nkey Ctrl+Home\n")
set(transcript [=[
file "Input from Standard ASCII File" "*.mas"
message "Input from Standard ASCII File" "Number of records in  @WELLS@ \n12"
]=])
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 keys)
  list(GET row 1 well)
  list(GET row 2 tabs)
  list(GET row 3 field)
  list(GET row 4 landed)
  separate_arguments(keys)
  list(GET keys -1 last)
  # The identifier typed into the key field brings the well up.
  string(REPEAT "\\t" ${tabs} moves)
  string(APPEND script "type \"${well}\\t${moves}\"\ntype \"Stored by ${last}\"\n")
  foreach(key IN LISTS keys)
    string(APPEND script "key ${key}\n")
  endforeach()
  string(APPEND script "menu 901\nok\n")
  string(APPEND transcript "message \"Frame\" \"${landed} | Well Ident | ${landed}\"\n")
  list(APPEND checks "${well}|${field}|Stored by ${last}")
endforeach()
string(APPEND transcript "start @BIN@/vek *\n")

frame_run(keys SCRIPT "${script}" TRANSCRIPT "${transcript}")
foreach(check IN LISTS checks)
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 well)
  list(GET check 1 field)
  list(GET check 2 text)
  frame_expect_tool("${text}" value ${well} ${field})
endforeach()

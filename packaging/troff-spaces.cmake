# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPAGE=file -P troff-spaces.cmake: writes the no-break spaces of a
# manual page (U+00A0, and the narrow U+202F) as troff's own, "\~", which a
# terminal without Unicode (LANG=C) shows as a space instead of a warning.
string(ASCII 194 160 no_break_space)
string(ASCII 226 128 175 narrow_no_break_space)
file(READ "${PAGE}" text)
string(REPLACE "${no_break_space}" "\\~" text "${text}")
string(REPLACE "${narrow_no_break_space}" "\\~" text "${text}")
file(WRITE "${PAGE}" "${text}")

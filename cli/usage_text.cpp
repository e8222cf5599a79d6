/*
 * Builds the help text by joining the string sections of one constant table, in table order.
 * Adjacent literals merge into one section, and a comma ends it. The words are all literal: option
 * names, the 4408-byte size and the limit of 999 copies are computed from nothing, so a change to
 * an option needs its line edited here by hand. Descriptions of commands and options start after
 * 29 characters, and an entry too long for that puts its description on the next line, indented
 * the same way.
 */
#include "cli/usage_text.h"

namespace {

// The text of --help, a group of options at a time.
const char* const kSections[] = {
    "usage: folioscope [COMMAND] [OPTIONS] [FILE...]\n"
    "\n",
    "commands:\n"
    "  (none)                     open the host window\n"
    "  preview [FILE|-]           show the print preview of FILE (standard input for -)\n"
    "  print [FILE|-]...          print each FILE as a job of its own, in order, without\n"
    "                             a window (standard input when none); says on standard\n"
    "                             error what was printed where\n"
    "  render [FILE|-] --page N -o OUT.png|OUT.bmp|OUT.jpg\n"
    "                             save page N as the preview shows it\n"
    "  lines [FILE|-]             write the page lines to standard output\n"
    "  settings [--defaults] [-o FILE]\n"
    "                             show the settings as NAME=VALUE lines, or write them\n"
    "                             to FILE as a 4408-byte settings file\n"
    "  printers [-P NAME]         list the printers, the default first, each with its\n"
    "                             state after a tab; with -P, the paper sizes of NAME\n"
    "\n",
    "settings (every command but printers):\n"
    "  --settings FILE            the settings file to start from (preview writes it back)\n"
    "  --defaults                 start from fresh settings (settings only)\n"
    "  --set NAME=VALUE           set a field by its name; repeatable (PPZoom=7,\n"
    "                             PPTextColor=0x0000FF, PPMarginTop=0.5,\n"
    "                             PPHeaderTitles[1]=Report, \\\\ \\n \\t \\xHH in texts)\n"
    "\n",
    "page layout (each the --set of its fields; the last word on a field wins):\n"
    "  -r, --landscape            landscape pages (PPOrientation=0)\n"
    "  -R, --portrait             portrait pages (PPOrientation=1)\n"
    "  -f, --font NAME[@SIZE]     the body font, its size in points (Courier@10)\n"
    "  --font-size N              the body font's size in points\n"
    "  --header TEXT              the header's centre title, shown; a title that is one\n"
    "                             of <page>, <pagen>, <filename>, <filepath>, <d>, <t>,\n"
    "                             <dt> shows the page number, file name, date or time\n"
    "  --footer TEXT              the footer's centre title, shown\n"
    "  -B, --no-header            no header\n"
    "  --no-footer                no footer\n"
    "  -C, --line-numbers         a number before each line\n"
    "  --no-line-numbers          no line numbers\n"
    "  --wrap, --no-wrap          wrap long lines, or cut them at the margin\n"
    "  --margins T,R,B,L          the margins in inches, top, right, bottom, left (one\n"
    "                             length: all four)\n"
    "\n",
    "printer and paper (print, preview, render, lines; printers takes -P):\n"
    "  -P, -d, --printer NAME     the printer to use (see printers)\n"
    "  -M, --paper NAME           its paper: A4, Letter, Legal, A3 or A5 on PDF File, a\n"
    "                             size the queue has on a print queue\n"
    "\n",
    "printing (print only):\n"
    "  -o OUT.pdf                 write the job into the PDF file OUT.pdf (- for\n"
    "                             standard output)\n"
    "  --pages RANGE              only those pages: 3, 2-5, 7- (to the end) or -4\n"
    "  -n, --copies N             copies, 1 to 999\n"
    "  --sides one|long|short     one-sided, or two-sided turned on the long or the\n"
    "                             short edge\n"
    "  -2, -4, --pages-per-sheet N\n"
    "                             pages on each sheet: 1, 2 or 4\n"
    "  -q, --quiet                no line about what was printed\n"
    "  A print queue does the copies, sides and pages per sheet; an option it does\n"
    "  not offer is left out, and a line says so. PDF File writes one copy, one-sided,\n"
    "  and puts 2 or 4 pages on a sheet itself.\n"
    "\n",
    "other:\n"
    "  --page N                   the page to render\n"
    "  -o FILE                    the file render or settings writes (- for standard\n"
    "                             output, a PNG picture for render)\n"
    "  --                         what follows is a FILE, even when it begins with -\n"
    "  -h, --help                 this text\n"
    "  --version                  the version\n"
    "\n",
    "Exit status: 0 success, 1 failure (a file that cannot be read or written, no\n"
    "printer, a paper the printer lacks, a job that was not delivered), 2 usage error.\n",
};

}  // namespace

std::string PPUsageText() {
  std::string text;
  // The loop puts nothing between sections, so each carries its own blank line at its end; the
  // last one has none, which keeps the output from ending in an empty line. A section is added as
  // a C string, so a zero byte within a literal would cut off the rest of that section. A new
  // entry in the table is picked up with no count to change, and shows at the place where it
  // stands.
  for (const char* section : kSections) text += section;
  return text;
}

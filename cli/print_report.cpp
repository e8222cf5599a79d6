#include "cli/print_report.h"

std::string PPJobDoneText(const PPPrintJobResult& job, const std::string& note) {
  std::string line = std::to_string(job.pages) + (job.pages == 1 ? " page to " : " pages to ");
  line += job.printer;
  if (!note.empty()) line += " (" + note + ")";
  if (!job.file.empty()) line += ": " + job.file;
  // Only ids from 1 up name a job; with 0 the line ends at the file or printer.
  if (job.jobId > 0) line += ", job " + std::to_string(job.jobId);
  return line;
}



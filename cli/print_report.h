// The line a print job ends with on standard error: what it did, or why it
// did not.
#pragma once

#include <string>

#include "output/print_job.h"

// "4 pages to PDF File: /home/u/out.pdf", "1 page to Capture, job 17";
// `note` (why this printer was used) follows the printer in parentheses.
std::string PPJobDoneText(const PPPrintJobResult& job, const std::string& note);

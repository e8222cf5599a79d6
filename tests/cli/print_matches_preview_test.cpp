// The preview at each zoom is the printed page scaled: each body line of the
// rendered preview lies where the printed PDF, rasterized at the preview's
// scale, has it.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/program_run.h"
#include "cli/random_words.h"
#include "cli/temp_files.h"
#include "support/ink.h"
#include "support/pdf_tools.h"
#include "support/pdf_words.h"

namespace {

struct Zoom {
  int id;        // the record's PPZoom
  double scale;  // the preview's paper pixels over 96 per inch
};
const Zoom kZooms[] = {{5, 0.5}, {7, 1.0}, {8, 2.0}, {9, 4.0}};
constexpr int kPages = 2;

// Where a line's ink lies across: the darkness-weighted centre column of
// its first and of its last word, in the middle half of its rows, which holds
// every letter's body and no ascender or descender of the lines around it.
// A word's centre stays put when two renderers draw a thin stem in different
// grays, where an edge found by a darkness threshold would move.
struct LineInk {
  double left = -1, right = -1;
};

double inkCentre(const QImage& gray, const QRect& area) {
  const QRect r = within(gray, area);
  double sum = 0, moment = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uchar* row = gray.constScanLine(y);
    for (int x = r.left(); x <= r.right(); ++x) {
      const double ink = 255 - row[x];
      sum += ink;
      moment += ink * x;
    }
  }
  return sum > 0 ? moment / sum : -1;
}

// The columns of a printed word at `ppp` pixels per point, a pixel wider
// either side.
QRect wordColumns(const PdfWord& w, const QRect& band, double ppp) {
  const int left = static_cast<int>(std::floor(w.xMin * ppp)) - 1;
  const int right = static_cast<int>(std::ceil(w.xMax * ppp)) + 1;
  return QRect(left, band.top(), right - left + 1, band.height());
}

LineInk lineInk(const QImage& gray, const QRect& band, const PdfLine& line, double ppp) {
  const QRect middle = band.adjusted(0, band.height() / 4, 0, -band.height() / 4);
  return {inkCentre(gray, wordColumns(line.words.front(), middle, ppp)),
          inkCentre(gray, wordColumns(line.words.back(), middle, ppp))};
}

// The gray difference of the print's band and the preview's band `dy` rows
// lower.
long long bandDifference(const QImage& print, const QImage& preview, const QRect& band, int dy) {
  long long sum = 0;
  const QRect r = within(print, band) & within(preview, band.translated(0, dy)).translated(0, -dy);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const uchar* a = print.constScanLine(y);
    const uchar* b = preview.constScanLine(y + dy);
    for (int x = r.left(); x <= r.right(); ++x) sum += std::abs(a[x] - b[x]);
  }
  return sum;
}

// One printed line and the preview's line that shows it.
struct LineMatch {
  int dy = 0;  // rows the preview's line lies below the print's
  LineInk print, preview;
};

struct PageAtZoom {
  int page = 0;
  Zoom zoom{};
  std::vector<LineMatch> lines;
};

struct Case {
  const char* name;
  const char* sets;  // --set options besides the default record's
  uint32_t seed;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The band of rows of `line`'s text in an image of `ppp` pixels per point,
// across the text rectangle and half an inch either side.
QRect bandOf(const PdfLine& line, double ppp, double paperWidth) {
  const int top = static_cast<int>(std::floor(line.yMin * ppp));
  const int bottom = static_cast<int>(std::ceil(line.yMax * ppp)) - 1;
  return QRect(static_cast<int>(36 * ppp), top, static_cast<int>((paperWidth - 72) * ppp),
               bottom - top + 1);
}

// Each printed line of the page matched with the preview's line that shows
// it: the offset that makes the two bands most alike, followed down the page
// a few rows at a time from the first line's.
std::vector<LineMatch> matchLines(const std::vector<PdfLine>& lines, const QImage& print,
                                  const QImage& preview, double ppp, double paperWidth) {
  std::vector<LineMatch> out;
  int dy = 0, reach = static_cast<int>((lines[1].yMin - lines[0].yMin) * ppp / 2);
  for (const PdfLine& line : lines) {
    const QRect band = bandOf(line, ppp, paperWidth);
    int best = dy;
    long long least = -1;
    for (int d = dy - reach; d <= dy + reach; ++d) {
      const long long diff = bandDifference(print, preview, band, d);
      if (least < 0 || diff < least) {
        least = diff;
        best = d;
      }
    }
    dy = best;
    reach = 2;
    out.push_back({dy, lineInk(print, band, line, ppp),
                   lineInk(preview, band.translated(0, dy), line, ppp)});
  }
  return out;
}

// Prints a document of random words, renders its first pages at each zoom
// and rasterizes the print at the same scale, and matches their lines.
// Empty, with the failure recorded, when a step failed.
std::vector<PageAtZoom> comparePages(const Case& c) {
  cli_test::TempFiles files;
  const std::string doc = cli_test::paragraphsOf(cli_test::randomWords(c.seed, 1200), c.seed);
  const std::string record =
      std::string(" --printer 'PDF File' --set PPMarginOutlines=0 ") + c.sets;
  const cli_test::fs::path pdf = files.add(std::string("preview-") + c.name + ".pdf");
  const cli_test::Result printed =
      cli_test::run("print - -q -o '" + pdf.string() + "'" + record, doc);
  if (printed.status != 0) {
    ADD_FAILURE() << "print: " << printed.err;
    return {};
  }
  double width = 0, height = 0;
  if (std::sscanf(pdfInfo(pdf.string(), "Page size").c_str(), "%lf x %lf", &width, &height) != 2) {
    ADD_FAILURE() << "no page size in " << pdf;
    return {};
  }
  std::vector<PageAtZoom> out;
  for (int page = 1; page <= kPages; ++page) {
    // The body: below the header's inch and the top margin, above the footer's.
    const std::vector<PdfLine> lines =
        pdfLines(pdfWords(pdf.string(), page), 72 * 2 - 1, height - 72 * 2);
    if (lines.size() < 30) {
      ADD_FAILURE() << "page " << page << " prints " << lines.size() << " body lines";
      return {};
    }
    for (const Zoom& z : kZooms) {
      const double ppp = 96.0 * z.scale / 72;
      const std::string p = std::to_string(page);
      const std::string tag = std::string(c.name) + "-" + p + "-" + std::to_string(z.id);
      const cli_test::fs::path shown = files.add("preview-" + tag + ".png");
      const cli_test::Result r =
          cli_test::run("render - --page " + p + " -o '" + shown.string() +
                            "' --set PPZoom=" + std::to_string(z.id) + record,
                        doc);
      const cli_test::fs::path stem = files.add("print-" + tag);
      const cli_test::fs::path raster = files.add("print-" + tag + ".png");
      runCommand("pdftoppm -singlefile -png -r " + std::to_string(96 * z.scale) + " -f " + p +
                 " -l " + p + " '" + pdf.string() + "' '" + stem.string() + "'");
      const QImage preview = grayImage(QString::fromStdString(shown.string()));
      const QImage print = grayImage(QString::fromStdString(raster.string()));
      const QSize paper(static_cast<int>(std::lround(width * ppp)),
                        static_cast<int>(std::lround(height * ppp)));
      if (r.status != 0 || preview.size() != paper || print.size() != paper) {
        ADD_FAILURE() << "page " << page << " at zoom " << z.id << ": render status " << r.status
                      << " " << r.err << ", preview " << preview.width() << "x" << preview.height()
                      << ", print " << print.width() << "x" << print.height() << ", paper "
                      << paper.width() << "x" << paper.height();
        return {};
      }
      out.push_back({page, z, matchLines(lines, print, preview, ppp, width)});
    }
  }
  return out;
}

// Each case's comparison, made once for the tests that read it.
const std::vector<PageAtZoom>& comparison(const Case& c) {
  static std::map<std::string, std::vector<PageAtZoom>> made;
  auto found = made.find(c.name);
  if (found == made.end()) found = made.emplace(c.name, comparePages(c)).first;
  return found->second;
}

std::string pageAndZoom(const PageAtZoom& at) {
  return "page " + std::to_string(at.page) + " at " +
         std::to_string(static_cast<int>(at.zoom.scale * 100)) + " %";
}

// "line:value" for each line, rounded, and the largest value's size.
template <class Value>
std::string byLine(const PageAtZoom& at, Value value, int& worst) {
  std::string out;
  worst = 0;
  for (std::size_t i = 0; i < at.lines.size(); ++i) {
    const int v = static_cast<int>(std::lround(value(at.lines[i])));
    worst = std::max(worst, std::abs(v));
    out += " " + std::to_string(i + 1) + ":" + std::to_string(v);
  }
  return out;
}

class PrintMatchesPreview : public testing::TestWithParam<Case> {};

TEST_P(PrintMatchesPreview, EachBodyLineEndsWhereThePrintedLineEnds) {
  const std::vector<PageAtZoom>& pages = comparison(GetParam());
  ASSERT_EQ(pages.size(), kPages * std::size(kZooms));
  for (const PageAtZoom& at : pages) {
    for (const LineMatch& m : at.lines) ASSERT_GE(m.print.right, 0) << pageAndZoom(at);
    int right = 0, left = 0;
    const std::string rights = byLine(
        at, [](const LineMatch& m) { return m.preview.right - m.print.right; }, right);
    const std::string lefts = byLine(
        at, [](const LineMatch& m) { return m.preview.left - m.print.left; }, left);
    EXPECT_LE(right, 1) << pageAndZoom(at) << ", preview's right ends less the print's:" << rights;
    EXPECT_LE(left, 1) << pageAndZoom(at) << ", preview's left ends less the print's:" << lefts;
  }
}

TEST_P(PrintMatchesPreview, EachBodyLineStandsWhereThePrintedLineStands) {
  const std::vector<PageAtZoom>& pages = comparison(GetParam());
  ASSERT_EQ(pages.size(), kPages * std::size(kZooms));
  for (const PageAtZoom& at : pages) {
    int worst = 0;
    const std::string offsets = byLine(
        at, [](const LineMatch& m) { return static_cast<double>(m.dy); }, worst);
    EXPECT_LE(worst, 1) << pageAndZoom(at)
                        << ", rows each preview line lies below the print's:" << offsets;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faces, PrintMatchesPreview,
    testing::Values(Case{"TimesNewRoman10", "", 21},
                    Case{"Arial11", "--set 'PPBodyFontName=Arial' --set PPBodyFontSize=11", 22}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace

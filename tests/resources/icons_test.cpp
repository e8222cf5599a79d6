// The icons compiled in as ":/icons/<name>.png", and as the program shows
// them at each pixel ratio and under light and dark palettes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPalette>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/icons.h"

namespace {

// Every icon the program looks up by name.
const char* const kIconNames[] = {
    "ppprint",    "ppsettings", "ppright",   "ppleft",     "ppprintall", "ppprintpage",
    "ppprintrange", "ppzoom",   "pporientation", "ppgrid", "ppheader",   "ppfooter",
    "ppcancel",   "ppwordwrap", "pphelp",    "pphome",     "ppend",      "pplogo",
    "ppmargins",  "ppfont",     "logo",      "mquiet",     "mhelp",      "mauto",
    "mopen",      "msample",
};

QString iconPath(const std::string& file) {
  return QStringLiteral(":/icons/") + QString::fromStdString(file);
}

// Plain strings let a failed list comparison print readable file names.
std::vector<std::string> names(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& s : list) out.push_back(s.toStdString());
  return out;
}

// One format for every comparison, with color not premultiplied by alpha, so that pictures stored
// in different formats compare channel by channel.
QImage argb(const QImage& img) { return img.convertToFormat(QImage::Format_ARGB32); }

// Pixels that are not fully transparent.
int paintedPixels(const QImage& image) {
  const QImage img = argb(image);
  int painted = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) painted += qAlpha(img.pixel(x, y)) > 0;
  return painted;
}

// The largest difference of any channel of any pixel; INT_MAX for images
// of different sizes.
int maxDifference(const QImage& a, const QImage& b) {
  // INT_MAX makes a size mismatch count as different in both uses: it is above the 32 that tells
  // two icons apart and above the 2 allowed against a fresh drawing. Two images that failed to
  // load are both empty, so they give 0.
  if (a.size() != b.size()) return INT_MAX;
  const QImage x = argb(a), y = argb(b);
  int most = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      // The worst single channel counts, not a sum: a pixel that is off by 40 in green and 5 in
      // red gives 40.
      most = std::max({most, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                       std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

// The mean difference of the alpha channels of two images of one size.
double meanAlphaDifference(const QImage& a, const QImage& b) {
  // Only alpha is compared, so a change of color alone goes unseen here. The loops run over the
  // first image's size and the sum is divided by its area, so both images must have the same size
  // and not be empty.
  const QImage x = argb(a), y = argb(b);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col)
      sum += std::abs(qAlpha(x.pixel(col, row)) - qAlpha(y.pixel(col, row)));
  return sum / (x.width() * x.height());
}

class NamedIcon : public ::testing::TestWithParam<const char*> {};

TEST_P(NamedIcon, LoadsAsA24PixelPictureOnATransparentGround) {
  const QString path = iconPath(std::string(GetParam()) + ".png");
  const QIcon icon(path);
  ASSERT_FALSE(icon.isNull()) << path.toStdString();
  // The stored picture is measured apart from the icon, because QIcon shrinks a larger picture to
  // the size asked for and would hide a wrong file size.
  EXPECT_EQ(QImage(path).size(), QSize(24, 24));
  const QImage shown = icon.pixmap(24, 24).toImage();
  ASSERT_EQ(shown.size(), QSize(24, 24));
  // Of the 576 pixels at least 72 and at most 575 must be painted, which rules out both a nearly
  // blank picture and one with a filled background.
  const int painted = paintedPixels(shown);
  EXPECT_GE(painted, 24 * 24 / 8) << "too little drawn";
  EXPECT_LT(painted, 24 * 24) << "no transparent ground";
}

// The icon name becomes the test's suffix; GoogleTest accepts only letters, digits and underscores
// there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Icons, NamedIcon, ::testing::ValuesIn(kIconNames),
                         [](const auto& c) { return std::string(c.param); });

// Compares each pair once, 325 pairs for 26 names. Two icons that both fail to load give a
// difference of 0 and fail here too.
TEST(Icons, NoTwoIconsAreTheSamePicture) {
  const std::size_t n = std::size(kIconNames);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      EXPECT_GT(maxDifference(QImage(iconPath(std::string(kIconNames[i]) + ".png")),
                              QImage(iconPath(std::string(kIconNames[j]) + ".png"))),
                32)
          << kIconNames[i] << " and " << kIconNames[j];
}

struct LargeLogo {
  const char* name;
  int side;
};

// GoogleTest finds this through the argument's namespace and uses it to show the parameter in
// failure messages, in place of a dump of its bytes.
void PrintTo(const LargeLogo& logo, std::ostream* os) { *os << logo.name << " at " << logo.side; }

class LargeLogoTest : public ::testing::TestWithParam<LargeLogo> {};

TEST_P(LargeLogoTest, LoadsAtItsSizeAndShowsTheSameMarkAsAt24) {
  const LargeLogo logo = GetParam();
  // The larger pictures carry their side in the file name: pplogo at 48 is pplogo-48.png, while
  // the 24-pixel one has no suffix.
  const QString path = iconPath(std::string(logo.name) + "-" + std::to_string(logo.side) + ".png");
  const QIcon icon(path);
  ASSERT_FALSE(icon.isNull()) << path.toStdString();
  const QImage large = icon.pixmap(logo.side, logo.side).toImage();
  ASSERT_EQ(large.size(), QSize(logo.side, logo.side));
  EXPECT_EQ(QImage(path).size(), large.size());
  const QImage small(iconPath(std::string(logo.name) + ".png"));
  // Smooth scaling averages neighboring pixels, so the reduced edges are soft like antialiased
  // ones. The limit of 8 out of 255 is a mean over 576 pixels, which leaves room for differing
  // edges but not for another shape.
  const QImage reduced = large.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_LT(meanAlphaDifference(reduced, small), 8.0);
}

INSTANTIATE_TEST_SUITE_P(Logos, LargeLogoTest,
                         ::testing::Values(LargeLogo{"pplogo", 48}, LargeLogo{"pplogo", 256},
                                           LargeLogo{"logo", 48}, LargeLogo{"logo", 256}),
                         [](const auto& c) {
                           // An underscore stands where the file name has a hyphen, which a test
                           // name may not contain.
                           return std::string(c.param.name) + "_" +
                                  std::to_string(c.param.side);
                         });

// The kept icons are what the drawing tool makes now, and the resource
// holds every file it makes.
TEST(Icons, KeptIconsMatchWhatTheToolDraws) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QProcess tool;
  tool.start(QStringLiteral(FOLIOSCOPE_MAKE_ICONS), {dir.path()});
  ASSERT_TRUE(tool.waitForFinished(60000));
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

  const QStringList drawn = QDir(dir.path()).entryList({"*.png"}, QDir::Files, QDir::Name);
  // All files are listed here, not just PNG files, so a stray file in the resource fails the
  // comparison. Both lists are sorted by name because they are compared in order.
  const QStringList kept = QDir(QStringLiteral(":/icons")).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(names(drawn), names(kept));
  for (const QString& file : drawn)
    EXPECT_LE(maxDifference(QImage(dir.filePath(file)), QImage(":/icons/" + file)), 2)
        << file.toStdString() << " differs from a fresh drawing: regenerate the icons";
}

}  // namespace

// ---- The icons as the program shows them ----------------------------------

namespace {

QImage premultiplied(const QImage& img) {
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The sum of the differences between neighbouring pixels, every channel of
// the premultiplied pixels: the longer and sharper its edges, the more.
double variation(const QImage& image) {
  const QImage img = premultiplied(image);
  double sum = 0;
  const auto step = [](QRgb a, QRgb b) {
    return std::abs(qAlpha(a) - qAlpha(b)) + std::abs(qRed(a) - qRed(b)) +
           std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (x + 1 < img.width()) sum += step(img.pixel(x, y), img.pixel(x + 1, y));
      if (y + 1 < img.height()) sum += step(img.pixel(x, y), img.pixel(x, y + 1));
    }
  return sum;
}

// Of the 2 x 2 blocks with paint, the share whose four pixels are not all
// alike: none for a drawing enlarged twice by repeating its pixels.
double unevenBlocks(const QImage& image) {
  const QImage img = premultiplied(image);
  int painted = 0, uneven = 0;
  for (int y = 0; y + 1 < img.height(); y += 2)
    for (int x = 0; x + 1 < img.width(); x += 2) {
      const QRgb a = img.pixel(x, y);
      const QRgb block[] = {a, img.pixel(x + 1, y), img.pixel(x, y + 1), img.pixel(x + 1, y + 1)};
      if (std::all_of(std::begin(block), std::end(block), [](QRgb p) { return qAlpha(p) == 0; }))
        continue;
      ++painted;
      uneven += std::any_of(std::begin(block), std::end(block), [a](QRgb p) { return p != a; });
    }
  return painted ? double(uneven) / painted : 0.0;
}

QPalette windowPalette(QColor window, QColor text) {
  QPalette p;
  for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base}) p.setColor(role, window);
  for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(role, text);
  return p;
}

// A light and a dark theme's colours.
const QPalette kLight = windowPalette(QColor(0xEF, 0xEF, 0xEF), Qt::black);
const QPalette kDark = windowPalette(QColor(0x35, 0x35, 0x35), QColor(0xEE, 0xEE, 0xEC));

// Sets the application's palette while it lives.
class PaletteScope {
 public:
  explicit PaletteScope(const QPalette& palette) : before_(QApplication::palette()) {
    QApplication::setPalette(palette);
  }
  ~PaletteScope() { QApplication::setPalette(before_); }

 private:
  QPalette before_;
};

struct AtRatio {
  const char* name;
  double ratio;
  const char* file;  // the drawing of that size
};

void PrintTo(const AtRatio& c, std::ostream* os) { *os << c.name << " at " << c.ratio; }

std::vector<AtRatio> atRatios() {
  std::vector<AtRatio> cases;
  for (const char* name : kIconNames) {
    cases.push_back({name, 1.5, "@1.5x"});
    cases.push_back({name, 2.0, "@2x"});
  }
  return cases;
}

class IconAtRatio : public ::testing::TestWithParam<AtRatio> {};

// A screen of 1.5 or 2 device pixels a pixel gets the drawing of its size,
// as sharp as the 24-pixel one: not an enlargement of it.
TEST_P(IconAtRatio, ShowsTheDrawingOfItsSizeWithDetailAtDevicePixels) {
  const AtRatio c = GetParam();
  const PaletteScope light(kLight);
  const QPixmap pixmap = PPIcon(c.name).pixmap(QSize(24, 24), c.ratio);
  const QImage shown = pixmap.toImage();
  const int side = static_cast<int>(24 * c.ratio);
  ASSERT_EQ(shown.size(), QSize(side, side));
  EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), c.ratio);
  const QImage drawing(iconPath(std::string(c.name) + c.file + ".png"));
  EXPECT_LE(maxDifference(shown, drawing), 2) << "the drawing of that size, as drawn";
  const QImage small(iconPath(std::string(c.name) + ".png"));
  EXPECT_GE(variation(shown), 0.8 * c.ratio * variation(small)) << "edges as sharp as at 24";
  if (c.ratio == 2.0) {
    EXPECT_GE(unevenBlocks(shown), 0.25) << "not 24 pixels repeated";
  }
}

INSTANTIATE_TEST_SUITE_P(Icons, IconAtRatio, ::testing::ValuesIn(atRatios()),
                         [](const auto& c) {
                           return std::string(c.param.name) + (c.param.ratio == 2.0 ? "_2" : "_1_5");
                         });

// Of the pixels along the icon's outer edge (half covered or more, beside
// one less covered or the image's edge), the share that stands out from
// the window: where too few do, the shape runs into the window.
double edgeStandingOut(const QImage& icon, const QColor& window, double least) {
  const QImage img = premultiplied(icon);
  const auto covered = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) >= 128;
  };
  int edge = 0, out = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (!covered(x, y)) continue;
      if (covered(x - 1, y) && covered(x + 1, y) && covered(x, y - 1) && covered(x, y + 1)) continue;
      ++edge;
      const QRgb p = img.pixel(x, y);
      const int rest = 255 - qAlpha(p);
      const QColor seen(qRed(p) + window.red() * rest / 255, qGreen(p) + window.green() * rest / 255,
                        qBlue(p) + window.blue() * rest / 255);
      out += PPContrast(seen, window) >= least;
    }
  return edge ? double(out) / edge : 0.0;
}

struct OnWindow {
  const char* name;
  bool dark;
};

void PrintTo(const OnWindow& c, std::ostream* os) {
  *os << c.name << (c.dark ? " on dark" : " on light");
}

std::vector<OnWindow> onWindows() {
  std::vector<OnWindow> cases;
  for (const char* name : kIconNames) {
    cases.push_back({name, false});
    cases.push_back({name, true});
  }
  return cases;
}

class IconOnWindow : public ::testing::TestWithParam<OnWindow> {};

// Under a light and a dark palette the icon's outer edge stands out from
// the window nearly all along (a contrast of 2 at least), at 1 and at 2
// device pixels a pixel: no outline, stroke or letter runs into it.
TEST_P(IconOnWindow, ItsEdgeStandsOutFromTheWindow) {
  const OnWindow c = GetParam();
  const QPalette& palette = c.dark ? kDark : kLight;
  const PaletteScope scope(palette);
  for (double ratio : {1.0, 2.0}) {
    const QImage shown = PPIcon(c.name).pixmap(QSize(24, 24), ratio).toImage();
    EXPECT_GE(edgeStandingOut(shown, palette.color(QPalette::Window), 2.0), 0.6)
        << "at " << ratio;
  }
}

INSTANTIATE_TEST_SUITE_P(Icons, IconOnWindow, ::testing::ValuesIn(onWindows()),
                         [](const auto& c) {
                           return std::string(c.param.name) + (c.param.dark ? "_dark" : "_light");
                         });

}  // namespace

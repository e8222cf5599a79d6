// The icons compiled in as ":/icons/<name>.png".
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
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

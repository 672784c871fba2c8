#include "pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <ostream>
#include <set>

#include "in_english.h"
#include "test_application.h"

namespace konstel {
namespace {

struct PictureCase {
  const char* resource;
  QSize size_px;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.resource << " " << c.size_px.width() << "x" << c.size_px.height();
}

class KonstelPicture : public ::testing::TestWithParam<PictureCase> {};

// A drawing that failed to load or drew nothing would leave the pixmap one flat colour.
TEST_P(KonstelPicture, RendersAtItsSizeWithVisibleContent) {
  testing::ensureApplication();
  const QPixmap pixmap = renderPicture(GetParam().resource, GetParam().size_px);
  ASSERT_FALSE(pixmap.isNull()) << GetParam().resource;
  EXPECT_EQ(pixmap.size(), GetParam().size_px);

  const QImage image = pixmap.toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 4u) << GetParam().resource;
}

INSTANTIATE_TEST_SUITE_P(Resources, KonstelPicture,
                         ::testing::Values(PictureCase{":/pictures/pushpull.svg", {150, 91}},
                                           PictureCase{":/pictures/forward.svg", {150, 91}},
                                           PictureCase{":/pictures/flyback.svg", {150, 91}},
                                           PictureCase{":/pictures/outputchoke.svg", {150, 91}},
                                           PictureCase{":/pictures/magamp.svg", {150, 91}},
                                           PictureCase{":/pictures/pfc.svg", {150, 91}},
                                           PictureCase{":/pictures/bead.svg", {150, 91}},
                                           PictureCase{":/pictures/cmchoke.svg", {150, 91}},
                                           PictureCase{":/pictures/logo.svg", {150, 50}},
                                           PictureCase{":/pictures/webstrip.svg", {150, 16}},
                                           PictureCase{":/pictures/feedback.svg", {172, 126}},
                                           PictureCase{":/pictures/banner.svg", {1020, 176}},
                                           PictureCase{":/pictures/konstel.svg", {32, 32}}));

TEST(KonstelPicture, MissingResourceGivesANullPixmap) {
  testing::ensureApplication();
  EXPECT_TRUE(renderPicture(":/pictures/none.svg", {10, 10}).isNull());
}

// ---- the texts drawn in the pictures --------------------------------------------------------

struct DrawnText {
  QString text;
  double x = 0;     // where it is anchored, in the drawing's units
  QString anchor;   // start, middle or end
  double size = 0;  // font-size, in the drawing's units
  bool bold = false;
};

QByteArray drawing(const QString& name) {
  testing::ensureApplication();
  renderPicture(QStringLiteral(":/pictures/konstel.svg"), {1, 1});  // registers the resources
  QFile file(QStringLiteral(":/pictures/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

QString attribute(const QString& attributes, const char* name) {
  // Whole names only: "width" is not the end of "stroke-width".
  const QRegularExpression value(QStringLiteral("(?<![-\\w])") + QString::fromLatin1(name) +
                                 QStringLiteral("=\"([^\"]*)\""));
  return value.match(attributes).captured(1);
}

std::vector<DrawnText> drawnTexts(const QByteArray& svg) {
  static const QRegularExpression element(QStringLiteral("<text\\b([^>]*)>([^<]*)</text>"));
  std::vector<DrawnText> texts;
  for (auto it = element.globalMatch(QString::fromUtf8(svg)); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString attributes = m.captured(1);
    texts.push_back({m.captured(2), attribute(attributes, "x").toDouble(),
                     attribute(attributes, "text-anchor"),
                     attribute(attributes, "font-size").toDouble(),
                     attribute(attributes, "font-weight") == QStringLiteral("bold")});
  }
  return texts;
}

// The width of a drawn text in the drawing's units, in the font the drawings ask for.
double widthOf(const DrawnText& t) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qRound(t.size * 10));  // ten times larger, for the fractional sizes
  font.setBold(t.bold);
  return QFontMetricsF(font).horizontalAdvance(t.text) / 10;
}

QStringList drawingNames() {
  testing::ensureApplication();
  renderPicture(QStringLiteral(":/pictures/konstel.svg"), {1, 1});
  return QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.svg")});
}

bool hasCyrillic(const QString& text) { return impulsor::test::hasCyrillic(text.toStdString()); }

// The catalog learns the drawings' texts from the list: a text drawn but not listed would stay
// Russian in English.
TEST(KonstelPictureTexts, EveryRussianTextOfTheDrawingsIsListed) {
  const auto listed = pictureTexts();
  const QStringList names = drawingNames();
  ASSERT_EQ(names.size(), 13);
  std::set<QString> drawn;
  for (const QString& name : names) {
    for (const DrawnText& t : drawnTexts(drawing(name))) {
      if (!hasCyrillic(t.text)) continue;
      drawn.insert(t.text);
      EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                              [&t](const char* text) { return QString::fromUtf8(text) == t.text; }))
          << name.toStdString() << ": " << t.text.toStdString();
    }
  }
  EXPECT_EQ(drawn.size(), listed.size()) << "a listed text no drawing holds";
}

// In English no drawing holds a Russian letter, and each English text stays inside its drawing
// and takes little more room than the Russian lines of its place (the lines anchored at the
// same point), so nothing in a drawing comes to overlap.
TEST(KonstelPictureTexts, InEnglishTheDrawingsHoldNoRussianAndKeepTheirRoom) {
  constexpr double kWider = 1.25;
  const QStringList names = drawingNames();
  impulsor::test::InEnglish english;
  for (const QString& name : names) {
    const QByteArray russian = drawing(name);
    static const QRegularExpression svgElement(QStringLiteral("<svg\\b([^>]*)>"));
    const double drawingWidth =
        attribute(svgElement.match(QString::fromUtf8(russian)).captured(1), "width").toDouble();
    ASSERT_GT(drawingWidth, 0) << name.toStdString();
    const std::vector<DrawnText> before = drawnTexts(russian);
    const std::vector<DrawnText> after = drawnTexts(inProgramLanguage(russian));
    ASSERT_EQ(after.size(), before.size()) << name.toStdString();
    for (std::size_t i = 0; i < after.size(); ++i) {
      const DrawnText& t = after[i];
      SCOPED_TRACE(name.toStdString() + ": " + t.text.toStdString());
      EXPECT_FALSE(hasCyrillic(t.text));
      double room = 0;
      for (const DrawnText& line : before) {
        if (line.x == t.x && line.anchor == t.anchor) room = std::max(room, widthOf(line));
      }
      const double width = widthOf(t);
      EXPECT_LE(width, kWider * room) << before[i].text.toStdString();
      const double left = t.anchor == QStringLiteral("middle") ? t.x - width / 2
                          : t.anchor == QStringLiteral("end")  ? t.x - width
                                                               : t.x;
      EXPECT_GE(left, 0);
      EXPECT_LE(left + width, drawingWidth);
    }
  }
}

// The Russian drawing is drawn exactly as it is written.
TEST(KonstelPictureTexts, InRussianTheDrawingsAreAsWritten) {
  for (const QString& name : drawingNames()) {
    const QByteArray svg = drawing(name);
    EXPECT_EQ(inProgramLanguage(svg), svg) << name.toStdString();
  }
}

TEST(KonstelPictureTexts, InEnglishTheBannerIsDrawnWithItsEnglishTexts) {
  testing::ensureApplication();
  const QImage russian = renderPicture(kBanner.resource, kBanner.size_px).toImage();
  impulsor::test::InEnglish english;
  const QImage drawn = renderPicture(kBanner.resource, kBanner.size_px).toImage();
  EXPECT_EQ(drawn.size(), russian.size());
  EXPECT_NE(drawn, russian);
  const QByteArray svg = inProgramLanguage(drawing(QStringLiteral("banner.svg")));
  EXPECT_TRUE(svg.contains("Konstel design centre"));
  EXPECT_TRUE(svg.contains("Choose a core series,"));
}

}  // namespace
}  // namespace konstel

// The launcher's pictures: vector drawings kept in the program's resources and rendered at the
// pixel sizes the window places them at. The texts drawn in them are Russian, as the drawings
// hold them, and are drawn in the program's language.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

namespace konstel {

struct PlacedPicture {
  const char* resource;
  QPoint position_px;  // in the window's client area
  QSize size_px;
};

// Pictures drawn on the window's background, in painting order.
inline constexpr PlacedPicture kLogo{":/pictures/logo.svg", {25, 26}, {150, 50}};
inline constexpr PlacedPicture kWebStrip{":/pictures/webstrip.svg", {25, 85}, {150, 16}};
inline constexpr PlacedPicture kFeedbackNote{":/pictures/feedback.svg", {830, 8}, {172, 126}};
inline constexpr PlacedPicture kBanner{":/pictures/banner.svg", {0, 290}, {1020, 176}};

inline constexpr QSize kButtonPicture_px{150, 91};
inline constexpr const char* kAppIcon = ":/pictures/konstel.svg";

// Every text the drawings hold that needs translating, as the drawings write it (their labels
// in Latin letters - L, N, Cx, the web address - are the same in both languages).
std::span<const char* const> pictureTexts();

// The drawing `svg` with each of its texts (<text> elements) in the program's language.
QByteArray inProgramLanguage(const QByteArray& svg);

// The drawing `resource`, in the program's language, rendered at size_px for a screen of
// `devicePixelRatio`; a null pixmap when the resource is missing or no valid drawing.
QPixmap renderPicture(const QString& resource, QSize size_px, qreal devicePixelRatio = 1.0);

// The application icon in the sizes window decorations ask for.
QIcon appIcon();

}  // namespace konstel

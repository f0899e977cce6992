#pragma once
// The colour rules of the shared button style: background, border and label
// for each variant in each state, as a pure function so the rules are tested
// as a table and QML only draws what it is told.
#include <QColor>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tilora::app {

enum class ButtonVariant { primary, secondary, destructive, ghost };

struct ButtonColors {
  QColor background;
  QColor border;
  QColor foreground;
  bool operator==(const ButtonColors&) const = default;
};

struct ButtonState {
  ButtonVariant variant = ButtonVariant::primary;
  std::optional<QColor> tint;                // primary and secondary only
  std::optional<QColor> foregroundOverride;  // ignored while disabled
  bool enabled = true;
  bool pressed = false;
  bool dark = true;
};

ButtonColors buttonColors(const ButtonState& state);

// QML face of buttonColors; an invalid colour stands for "none".
class TiloraButtonColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum Variant { Primary = 0, Secondary = 1, Destructive = 2, Ghost = 3 };
  Q_ENUM(Variant)

  using QObject::QObject;
  // {background, border, foreground}; `dark` is the appearance to resolve for.
  Q_INVOKABLE QVariantMap colors(Variant variant, const QColor& tint, const QColor& foreground, bool enabled,
                                 bool pressed, bool dark) const;
};

}  // namespace tilora::app

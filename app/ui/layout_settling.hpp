#pragma once
// `LayoutSettling.settle(item)`: lays out the positioners (Column, Row...)
// and layouts (ColumnLayout...) inside `item` at once, innermost first,
// instead of at the next polish. A list delegate settled in its
// `Component.onCompleted` reports its real height to its ListView, which
// otherwise takes every fresh card for a sliver and builds a screenful more
// cards than it shows in the first frame.
#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

// Settles `root`'s subtree as above; other items are left alone (a
// nested list or flickable keeps its own polish), and so is any part not
// yet complete.
void settleLayouts(QQuickItem* root);

class LayoutSettling : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE void settle(QQuickItem* item) const { settleLayouts(item); }
};

}  // namespace tilora::app

#pragma once
// Saves a picture of a widget as build/screenshots/<name>.png for a person
// to look at; no test compares them. The widget is laid out and painted
// offscreen first. Returns the file's path, empty when it could not be
// written.

#include <QString>

class QWidget;

namespace glx::test {

QString SaveScreenshot(QWidget& widget, const QString& name);

}  // namespace glx::test

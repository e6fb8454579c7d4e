// Forced into every core file: a core holds no window and prints nothing by
// itself, so any header of Qt Widgets or Qt Print Support stops its build.
#pragma GCC poison QTWIDGETSGLOBAL_H QTPRINTSUPPORTGLOBAL_H

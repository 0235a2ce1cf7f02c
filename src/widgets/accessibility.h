#pragma once

class QWidget;

// What a screen reader is told about the program's own widgets: an entry list is a list
// whose items are its rows, read as DrawGrid::rowText() gives them and following its
// current row; a window marked with exposeAsWindow() is a window, named by its title
// (a plain QWidget window would pass for a filler).
void installAccessibility();
void exposeAsWindow(QWidget *window);

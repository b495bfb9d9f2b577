#pragma once

#include <QMainWindow>

class Tdm;

// The main window: the year and the municipality of the open database.
class TFrmPrincipalRS : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalRS(Tdm& dm, QWidget* parent = nullptr);

private:
    Tdm& dm_;
};

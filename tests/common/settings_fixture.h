// A settings value with every key away from its default, so a key lost or
// swapped on the way through a file shows.
#pragma once

#include "app/files/settings.h"

namespace beam::test {

inline TSettings ChangedSettings()
{
    TSettings s;
    s.Left = 10;
    s.Top = 20;
    s.Width = 900;
    s.Height = 650;
    s.Maximized = true;
    s.Decimals = 3;
    s.StepZShow = 50;
    s.BMPWidth = 1024;
    s.JPGCompQ = 90;
    s.IsEpColor = "false";
    s.LastData = "/data/задачи/";
    s.LastResult = "/data/отчеты/";
    s.edS = "N";
    s.edL = "mm";
    s.FSgn = -1;
    s.gC = Currency::FromRaw(9500);
    s.Progib = 400;
    s.E = 70000;
    s.IsShowHint = false;
    return s;
}

}  // namespace beam::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The application's picture: the mark drawn in main/keld-2.svg, built into the program.
#pragma once

#include <QIcon>
#include <QPixmap>

//! The picture at size × size device-independent pixels, sharp at the screen's pixel ratio.
QPixmap KeldPicture(int size, qreal devicePixelRatio = 1);

//! The picture as the windows' icon, in the sizes desktops ask for.
QIcon KeldIcon();

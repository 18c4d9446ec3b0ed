// Where File > Save Display As proposes to write: the folder used last, else the Pictures folder,
// else the current directory (else the home folder), the first of them that exists and may be
// written; in it the first free name korvan-display-001.png, -002, ...
#pragma once
#include <QString>

QString ProposedDisplayPath(const QString& rememberedFolder);
// The first korvan-display-NNN.png (NNN from 001) that does not exist in folder.
QString NextDisplayFileName(const QString& folder);

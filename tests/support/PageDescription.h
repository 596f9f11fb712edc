#pragma once

#include "engine/PropertyPage.h"

#include <QStringList>

// A property page one control per line, so that a whole page compares at once and a changed control
// shows as a changed line:
//   label 'Caption' left,top                       (labels size themselves, so only their position counts)
//   edit Name -> Setting left,top WxH              ("(unbound)" when bound to no setting)
//   memo Name -> Setting (lines) left,top WxH
//   list Name -> Setting left,top WxH [Column|Column]
//   picker Name '...' for Edit left,top WxH kind 'Title' filter 'Filter' ext 'Ext' start folder
//   button Name 'Caption' left,top WxH role {Target,Target}
QStringList DescribedPage(const TPropertyPage& page);
QStringList DescribedPage(TSetupProperties setup);

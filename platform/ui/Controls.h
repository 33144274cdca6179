#pragma once
// Every control model, for the window structs that declare them.
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpinEdit.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrackBar.h"

// Built-in graphics (painted at build time by tools/graphics), drawn with TAP_Osd_PutGd.
#pragma once

#include "host/tap.h"

// Remote-control keys for legends, 18 pixels high: colour keys 18 wide, OK / Menu / Exit / List
// 40 wide, the others 24 wide.
extern const HostGraphic _Button_red_Gd, _Button_green_Gd, _Button_yellow_Gd, _Button_blue_Gd,
    _Button_white_Gd;
extern const HostGraphic _Button_ok_Gd, _Button_menu_Gd, _Button_exit_Gd, _Button_list_Gd;
extern const HostGraphic _Button_select_Gd, _Button_subtitle_Gd;
extern const HostGraphic _Button_record_Gd, _Button_recall_Gd, _Button_info_Gd, _Button_stop_Gd,
    _Button_pause_Gd, _Button_play_Gd, _Button_slow_Gd, _Button_jumpstart_Gd, _Button_jumpend_Gd,
    _Button_rewind_Gd, _Button_forward_Gd, _Button_teletext_Gd, _Button_pplus_Gd, _Button_pminus_Gd;

// Menu-bar tiles, 10 pixels wide, by colour and height (red only 39 high).
extern const HostGraphic _Menubar_blue_20_Gd, _Menubar_blue_26_Gd, _Menubar_blue_39_Gd;
extern const HostGraphic _Menubar_green_20_Gd, _Menubar_green_26_Gd, _Menubar_green_39_Gd;
extern const HostGraphic _Menubar_oldgreen_20_Gd, _Menubar_oldgreen_26_Gd, _Menubar_oldgreen_39_Gd;
extern const HostGraphic _Menubar_yellow_20_Gd, _Menubar_yellow_26_Gd, _Menubar_yellow_39_Gd;
extern const HostGraphic _Menubar_red_39_Gd;

// List scroll marks (16 x 9) and on-screen keyboard cells (56 x 46).
extern const HostGraphic _Arrow_up_Gd, _Arrow_down_Gd;
extern const HostGraphic _Keyboard_cell_Gd, _Keyboard_highlight_Gd;

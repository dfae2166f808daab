#include <gtest/gtest.h>

#include <string_view>

#include "platform/StringTable.h"

namespace glx {
namespace {

// Golden bytes of a few templates, each chosen for a character that is easy
// to lose when copying: a line feed, a double quote, a tab, a bare "%", a
// blank before a line end, and a long rule with its odd spacing.
TEST(GeneratedTextTemplates, HoldTheirExactBytes) {
  struct Case {
    int32_t id;
    std::string_view text;
  };
  const Case cases[] = {
      {1001, "<HTML>\n<HEAD>"},
      {1003, R"(  <META http-equiv="Content-Type" content="text/html;charset=utf-8">)"},
      {2180,
       "function SetXBrowserOpacity(opacity, id)\n{\n  var object = document.getElementById(id).style;\n\n"
       "\tobject.opacity      = (opacity / 100);\n\tobject.MozOpacity   = (opacity / 100);\n"
       "\tobject.KhtmlOpacity = (opacity / 100);\n\tobject.filter       = \"alpha(opacity=\" + opacity + \")\";\n}\n"},
      {1526, R"(  if( document.getElementById( sCurPgId ) )
    document.getElementById( sCurPgId ).className = 'GS_CONPGLNKCELL'

  if( document.getElementById( id ) )
    document.getElementById( id ).className = 'GS_CONPGLNKCELLSEL'

  sCurPgId = id

  if( ImageWin && !ImageWin.closed )
    LoadSelected(nFirstNdx % nDisplayCount)
}
)"},
      {1562,
       "function back() \n{\n  document.location.href = '%s?' + ArgArray[2] + '~' + ArgArray[3] + '~' + "
       "nCurNdx\n}\n"},
      {1279, R"(.GS_LINKS
{
  display: block;
  position: relative;
  overflow: hidden;
  left: 0px;
  top: 0px;
  text-align: left;
  width: auto;
  height: auto;
  margin: %dpx %dpx %dpx %dpx;
  padding: %dpx %dpx %dpx %dpx;
  border-width: %dpx %dpx %dpx %dpx;
  border-color: #%0.6x;
  border-style: %s;
  font-family:%s;
  font-size: %s;
  font-weight: %s;
  font-style: %s;
  text-decoration: %s;
  color: #%0.6x;
}
)"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadStr(c.id), c.text) << "template " << c.id;
}

TEST(GeneratedTextTemplates, EveryNumberTheBuildLoadsHasText) {
  const int32_t used[] = {
      1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1010, 1013, 1014, 1015,  // page skeleton
      1254, 1255, 1279, 1280, 1751,                                            // link bar
      1251, 1258, 1259, 1260, 1264, 1265, 1267, 1268, 1270, 1271,              // shared style rules
      1273, 1274, 1275,                                                        // prolog rules
      1252, 1253, 1261, 1262, 1269, 1277,                                      // image-and-text block
      1307, 1770, 1771, 1772, 1773, 1774, 1775, 1776, 1777, 1778, 1779, 1780,  // navigation-bar page
      1781, 1782, 1784, 1785, 1786, 1787, 1788,                                //
      1282, 1752, 1756, 1757, 1758,                                            // navigation bars
      1281, 1501, 1502, 1504,                                                  // contact-sheet grid
      1503, 1505, 1506, 1540, 1541, 1543, 1544,                                // contact-sheet style
      1308, 1520, 1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530,  // contact-sheet script
      1563, 1564,                                                              //
      1550, 1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561,  // contact-sheet image page
      1562, 1565, 1566,                                                        //
      2121, 2122, 2123, 2124, 2125, 2126, 2130, 2131, 2132, 2133, 2134, 2135,  // slide-show page
      2136, 2164, 2165, 2176, 2177, 2178, 2179, 2180, 2181, 2184, 2185,        //
      2166, 2167, 2168,                                                        // slide-show control-bar rules
      2171, 2182, 2183,                                                        // slide-show style
      2101, 2102, 2103, 2104, 2105, 2106, 2137, 2170, 2172, 2173, 2174, 2175,  // slide-show control bar
      2050, 2051,                                                              // folder-index page
      2001, 2002, 2003, 2004, 2005, 2006, 2008, 2010, 2011, 2012,              // folder-index style
      1300, 1301, 1302, 1303, 1304, 1305, 1306, 1542,                          // original-image page
      2501, 2502, 2503, 2504, 2507, 2512, 2513, 2514, 2515, 2516, 2550,        // progress status texts
  };
  for (int32_t id : used) EXPECT_FALSE(LoadStr(id).empty()) << "template " << id;
}

}  // namespace
}  // namespace glx

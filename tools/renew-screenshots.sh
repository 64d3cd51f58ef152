#!/bin/sh
# Renews the pictures in docs/ from the demo data: runs each window's screenshot test
# under a virtual X server, with the variable that names the picture to write.
# Run from the source folder after building the test programs (build/ by default):
#   tools/renew-screenshots.sh [build folder] [name ...]
# Names pick pictures by their file name without .png (all of them when none given).
set -u
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[ $# -gt 0 ] && shift
case $build in /*) ;; *) build=$src/$build ;; esac
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 1; }

# picture | variable | test program | test filter | screen
shots='
base-record|KORVALL_BASERECORD_SCREENSHOT|valuation|ValuationDemo.BaseRecordScreenshot|1024x700
valuation-unit|KORVALL_VALUATIONUNIT_SCREENSHOT|valuation|ValuationDemo.ValuationUnitScreenshot|1024x700
stage-tree|KORVALL_STAGETREE_SCREENSHOT|valuation|StageTreeDemo.Screenshot|1024x700
surface-part|KORVALL_SURFACEPART_SCREENSHOT|valuation|SurfaceDemo.SurfacePartScreenshot|1024x700
building-part|KORVALL_BUILDINGPART_SCREENSHOT|valuation|BuildingPart.Screenshot|1024x700
error-list|KORVALL_ERRORLIST_SCREENSHOT|delivery|ErrorCheckDemo.ErrorListScreenshot|1024x700
send-on|KORVALL_SENDON_SCREENSHOT|delivery|SendOnDemo.*|1280x1024
delivery-window|KORVALL_DELIVERY_SCREENSHOT|delivery|DeliveryDemo.*|1280x1024
deliveries|KORVALL_DELIVERIES_SCREENSHOT|delivery|DeliveriesDemo.*|1280x1024
property-comparison|KORVALL_PROPERTYCOMPARISON_SCREENSHOT|delivery|PropertyComparisonDemo.Screenshot|1280x800
notifications|KORVALL_NOTIFICATIONS_SCREENSHOT|delivery|NotificationDemo.NotificationsScreenshot|1100x720
usage-units|KORVALL_USAGEUNITS_SCREENSHOT|usageunits|UsageUnitsDemo.Screenshot|1280x1024
division-declarations|KORVALL_DECLARATIONS_SCREENSHOT|owners|DeclarationDemo.Screenshot|1280x1024
link-record-window|KORVALL_LINKRECORD_SCREENSHOT|owners|LinkRecordOwnersDemo.Screenshot|1280x1024
register-view-table|KORVALL_REGISTERVIEW_SCREENSHOT|registerview|RegisterViewDemo.Screenshot|1024x700
parcel-window|KORVALL_PARCEL_SCREENSHOT|land|ParcelDemo.Screenshot|1024x700
designator-register|KORVALL_DESIGNATOR_SCREENSHOT|land|DesignatorRegister.Screenshot|1024x700
register-view|KORVALL_REGISTER_VIEW_SCREENSHOT|land|ParcelDemoView.Screenshot|1024x700
lineage-report|KORVALL_LINEAGE_SCREENSHOT|land|Lineage.Screenshot|1280x1024
group-window|KORVALL_GROUPWINDOW_SCREENSHOT|worklists|GroupWindow.Screenshot|1024x700
hub|KORVALL_HUB_SCREENSHOT|worklists|HubDemo.Screenshot|1024x700
properties|KORVALL_PROPERTIES_SCREENSHOT|properties|PropertiesDemo.Screenshot|1024x700
property-card|KORVALL_PROPERTYCARD_SCREENSHOT|properties|PropertyCardDemo.Screenshot|1024x768
usage-units-of-property|KORVALL_USAGEUNITS_SCREENSHOT|properties|PropertyUsageUnitsDemo.Screenshot|1024x700
unit-linking|KORVALL_UNITLINKING_SCREENSHOT|properties|UnitLinkingDemo.*|1024x700
building-table|KORVALL_BUILDINGTABLE_SCREENSHOT|buildingtable|BuildingTableDemo.Screenshot|1024x700
parcel-menu|KORVALL_MENU_SCREENSHOT|main|DemoMenus.Screenshot|1280x860
main-window|KORVALL_MAINWINDOW_SCREENSHOT|main|DemoMenus.MainWindowAndStreetSearchScreenshots|1280x860
parcel-list|KORVALL_PARCELLIST_SCREENSHOT|main|DemoMenus.MainWindowAndStreetSearchScreenshots|1280x860
documents|KORVALL_DOCUMENTS_SCREENSHOT|reports|RegisteredDocumentsDemo.Screenshot|1024x700
stage-report|KORVALL_STAGEREPORT_SCREENSHOT|reports|StageReportDemo.StageReportScreenshot|1024x700
query-window|KORVALL_QUERY_SCREENSHOT|reports|QueryDemo.Screenshot|1280x860
comments|KORVALL_COMMENTS_SCREENSHOT|reports|CommentsDemo.*|1280x1024
move-window|KORVALL_MOVEWINDOW_SCREENSHOT|groups|MoveWindowDemo.*|1024x700
subdivision|KORVALL_SUBDIVISION_SCREENSHOT|groups|SubdivisionDemo.*|1280x800
report-preview|KORVALL_REPORT_SCREENSHOT|link|ReportWindow.Screenshot|1280x1024
'

wanted() {
    [ $# -eq 0 ] && return 0
    for n in "$@"; do [ "$n" = "$picture" ] && return 0; done
    return 1
}

echo "$shots" | while IFS='|' read -r picture variable program filter screen; do
    [ -n "$picture" ] || continue
    wanted "$@" || continue
    binary=$build/tests/$program/tests_$program
    if [ ! -x "$binary" ]; then
        echo "$picture: $binary not built" >&2
        continue
    fi
    echo "$picture"
    env "$variable=$src/docs/$picture.png" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$(mktemp -d)" \
        xvfb-run -a -s "-screen 0 ${screen}x24" "$binary" --gtest_filter="$filter" >/dev/null 2>&1 \
        || echo "$picture: the test failed (run it alone to see why)" >&2
done


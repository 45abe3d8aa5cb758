#pragma once
// The current printer: none, the system's default, or a PDF file of a given paper, resolution
// and margins. Its page measured as the suite's printing expects (device units, millimetres,
// unprintable margins), and one-page jobs drawn through a DC. The calls of the last page stay
// readable, so that tests print to a PDF file and check what went on the page.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dc.h"

namespace plat {

struct PdfPrinter {
    std::string path;  // Windows-1252
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    std::int32_t dotsPerInch = 300;
    double marginLeftMm = 0;
    double marginTopMm = 0;
    double marginRightMm = 0;
    double marginBottomMm = 0;
};

// The current printer from now on. The system's default is current at start; on a system with
// no printer it writes a PDF file, named in the print dialog each job opens (through the modal
// responder).
void useDefaultPrinter();
void usePdfPrinter(const PdfPrinter& printer);
void useNoPrinter();
// False after useNoPrinter, or when the system's printer cannot be used; printing to a file is
// offered when the system has none.
bool printerAvailable();

// The page set-up dialog of the current printer, run through the modal responder; confirmed,
// its paper, orientation and margins are the printer's from then on. False when cancelled or
// when there is no printer.
bool printerSetupDialog();

// The printable area in device units, its size in millimetres, and the unprintable margin at the
// left and top in device units.
struct PrinterPage {
    std::int32_t pageWidth = 0;
    std::int32_t pageHeight = 0;
    std::int32_t horzSize = 0;
    std::int32_t vertSize = 0;
    std::int32_t physicalOffsetX = 0;
    std::int32_t physicalOffsetY = 0;
};
std::optional<PrinterPage> printerPage();

// One page: the DC's device units are the printable area's, origin at its corner. False when
// there is no printer, the print dialog of a file was cancelled or the job could not be started.
// A PDF that the print dialog asks for is proposed in `folder` (the program's name), beside the
// figure; in the user's documents when it is empty or gone.
bool printOnePage(std::string_view title, const std::function<void(Dc&)>& draw, std::string_view folder = {});

struct PrintedPage {
    std::string title;
    std::vector<RecorderDc::Entry> calls;
    std::string folder;  // where a PDF the print dialog asks for was proposed
};
std::optional<PrintedPage> lastPrintedPage();
std::size_t printedPageCount();

}  // namespace plat

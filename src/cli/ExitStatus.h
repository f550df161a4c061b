// The exit statuses of corvane-cli, one per class of failure.
#pragma once

namespace corvane::ExitStatus {

enum : int {
    kSuccess = 0,
    kDifferent = 1,      // diff: the configurations differ
    kUsage = 2,          // the command line is wrong
    kBadFile = 3,        // an input file cannot be read, is not a configuration, or a CSV file is invalid
    kCannotWrite = 4,    // the output file cannot be written
    kPortError = 5,      // the serial port cannot be opened
    kNoAnswer = 6,       // the repeater did not answer the request
    kRefused = 7,        // the repeater refused: a wrong ready answer, a block or the whole image
    kTimeOut = 8,        // the repeater stopped answering once data flowed
    kLineLost = 9,       // the port failed during the transfer (line closed, adapter pulled)
    kChecksum = 10,      // a checksum did not match
    kVerifyMismatch = 11,  // write --verify: the repeater holds something other than the file
    kInvalidImage = 12,  // write, check: the file cannot be a valid configuration
};

}  // namespace corvane::ExitStatus

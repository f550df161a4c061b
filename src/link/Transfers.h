// The two commands the program exists for: writing the configuration image
// into the repeater and reading it out of the repeater.
#pragma once

class QMdiArea;

namespace corvane {

class LinkServices;

// "Send Upload": closes the child windows, asks for the cable, then sends the
// request, six acknowledged blocks of 64 bytes paced by a pause after every
// byte, and checks the repeater's final status and checksum. Image byte 383
// becomes the image checksum; nothing else in the image or the flags changes.
// True when the repeater accepted the image. With link.verifyAfterSend the
// repeater's image is read first (kept as a backup; a repeater that cannot be
// read is not written) and read back after the send and compared: "Verified",
// or a message and the window of the settings that differ.
bool SendImage(LinkServices& link, QMdiArea& area);

// "Receive Download": closes the child windows, asks for the cable, then sends
// the request and reads the 384 streamed bytes. The image, the channel count,
// the band and the stored band change only when every byte arrived and the
// checksum matched; a failed receive leaves them exactly as they were.
// True when the image was received.
bool ReceiveImage(LinkServices& link, QMdiArea& area);

// "Compare With Repeater": closes the child windows, asks for the cable, reads
// the repeater's image and shows the settings in which it differs from the
// program's, or that there are none. The program's image and its flags stay
// as they are. True when the image was read.
bool CompareWithRepeater(LinkServices& link, QMdiArea& area);

}  // namespace corvane

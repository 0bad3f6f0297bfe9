// The microphone's samples, handed to the page in blocks as they arrive
// (first channel only: the recorder works on mono).
class TolveniraCapture extends AudioWorkletProcessor {
  process(inputs) {
    const ch = inputs[0] && inputs[0][0];
    if (ch && ch.length) this.port.postMessage(ch.slice(0));
    return true;
  }
}

registerProcessor('tolvenira-capture', TolveniraCapture);

// The RGBA pixels of a PNG (korvan-cli's or the page's), decoded by the browser of `page`: the web
// tests compare pictures with it, the page's speed figures find the main menu by it.
export async function decodePng(page, bytes) {
  return page.evaluate(async (base64) => {
    const blob = await (await fetch("data:image/png;base64," + base64)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, rgba: Array.from(data) };
  }, Buffer.from(bytes).toString("base64"));
}

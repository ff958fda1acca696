// The number a sale is known by on the receipt and on screen. Sale ids are time-ordered (UUID
// version 7): their first characters are the clock's high bits and stay the same for every sale of
// the same minute. The short form is therefore the id's end, the random part, which tells apart
// even two sales of the same millisecond. An id shorter than that is shown whole.
const SALE_SHORT_ID_LENGTH = 8;

export function saleShortId(id: string): string {
  return id.slice(-SALE_SHORT_ID_LENGTH).toUpperCase();
}

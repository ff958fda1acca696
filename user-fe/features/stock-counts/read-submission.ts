import { mayHaveBeenBooked, newIdempotencyKey } from "@/shared/api";
import { stockCountsApi, type StockCountRead } from "./api";

/**
 * One scan is one read under one key. When its answer is lost (no connection, a server failure)
 * the read is sent once more under the same key, which the server answers from the first time
 * instead of counting it again; a second scan of the same code is a new read with a new key.
 */
export async function sendRead(countId: string, body: { code: string; quantity: number }, newKey: () => string = newIdempotencyKey): Promise<StockCountRead> {
  const write = { idempotencyKey: newKey() };
  try {
    return await stockCountsApi.addStockCountRead(countId, body, write);
  } catch (failure) {
    if (!mayHaveBeenBooked(failure)) throw failure;
    return stockCountsApi.addStockCountRead(countId, body, write);
  }
}

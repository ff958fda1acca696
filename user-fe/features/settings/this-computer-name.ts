// This computer's name in the store, as its device registration gave it; null while the computer
// has no registration with a name (the log then says "não registrado").
export async function thisComputerName(): Promise<string | null> {
  return null;
}

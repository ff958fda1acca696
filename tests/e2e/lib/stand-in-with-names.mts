// The stand-in as its own process on the export's port, holding names it would refuse today: the
// store's short name and a customer's name as a server may still keep them from before names were
// checked (blanks, a tab, ESC). Run with tsx from the stand-in's folder:
//   node --import tsx ../tests/e2e/lib/stand-in-with-names.mts STORE_NAME CUSTOMER_ID CUSTOMER_NAME
// Prints the stand-in's "listening on" line once it accepts requests; ends on SIGTERM.
import { LOOPBACK_HOST, startStub } from "../../../backend-stub/src/stub.js";

const [storeName, customerId, customerName] = process.argv.slice(2);
if (storeName === undefined || customerId === undefined || customerName === undefined) {
  throw new Error("usage: stand-in-with-names.mts STORE_NAME CUSTOMER_ID CUSTOMER_NAME");
}
const stub = await startStub({ host: LOOPBACK_HOST, port: 3086 });
const store = stub.state.stores.find((candidate) => candidate.id === "store-1");
const customer = stub.state.customers.find((candidate) => candidate.id === customerId);
if (store?.company === undefined || customer === undefined) throw new Error("the demo store or the customer is missing");
store.company.shortName = storeName;
customer.name = customerName;
process.on("SIGTERM", () => void stub.close().then(() => process.exit(0)));
console.log(`Balcora stand-in listening on ${stub.url}`);
